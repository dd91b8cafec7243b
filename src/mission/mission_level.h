#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace shooter {
class FirstPersonPlayer;
class WeaponManager;
}  // namespace shooter

// What the mission controller reads of the level being played: the level's model sits on the level's root
// and implements it. Level content includes the mission's headers, never the other way round.
class MissionLevel : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;

  // The parent of the level's enemies: switched on when the briefing closes, paused and resumed through it.
  virtual ObjectRef enemiesObject() const = 0;
  // The item shown after the last kill (the Halloween bone, the bomb of level 4).
  virtual ObjectRef pickupAfterKill() const = 0;
  // The level opens with its cutscene (which ends by showing the briefing) instead of the briefing.
  virtual bool opensWithCutscene() const = 0;
  virtual void StartCutscene() = 0;
  // Where the player starts, and the player of this level.
  virtual ObjectRef playerStart() const = 0;
  virtual shooter::FirstPersonPlayer* levelPlayer() const = 0;
  virtual shooter::WeaponManager* levelWeapons() const = 0;
};
