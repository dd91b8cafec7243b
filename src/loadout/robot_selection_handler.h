#pragma once

#include <vector>

#include "frontend/coins_paid.h"
#include "loadout/character_screen.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

// The normal campaign's character screen. Besides the arrows it has one button per character (the first
// child of each is its highlight), and a coin animation when a video has paid.
class RobotSelectionHandler : public CharacterScreen {
 public:
  static const CharacterScreenTraits kTraits;

  // The screen of the current main menu; tests false once its scene is gone.
  static engine::Ref<RobotSelectionHandler> rsh;

  std::vector<ObjectRef> characterButtons;
  ObjectRef coinsAnim;

  RobotSelectionHandler() : CharacterScreen(kTraits) {}

  void Awake() override;
  void OnEnable() override;

  void OpenCharacter(int index);
  engine::Routine coinAnimRoutine();

 protected:
  void HighlightCharacterButton(int index) override;
  void OnVideoCoins(int paid) override;

 private:
  CoinsPaidLine coinsPaid_;
};
