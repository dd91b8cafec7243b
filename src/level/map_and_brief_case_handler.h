#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

// An objective item the player walks into: the briefcase ("case"), the map ("map") or the Halloween bone
// ("BoneCollector"), told apart by the item's object name. Taking it completes the mission (on the last
// Halloween level the skeleton scene shows first). It works once, and only for the player.
class MapAndBriefCaseHandler : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> ArrowBrief;
  engine::Ref<engine::GameObject> ArrowMap;

  void OnTriggerEnter(engine::Collider& other) override;
  bool taken() const { return taken_; }

 private:
  bool taken_ = false;
};
