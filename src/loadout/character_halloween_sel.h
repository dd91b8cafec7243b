#pragma once

#include "loadout/character_screen.h"
#include "platform/engine/ref.h"

// The Halloween campaign's character screen: the arrows reach all six characters, and Select sets the
// Halloween campaign.
class CharacterHalloweenSel : public CharacterScreen {
 public:
  static const CharacterScreenTraits kTraits;

  // The screen of the current main menu; tests false once its scene is gone.
  static engine::Ref<CharacterHalloweenSel> chs;

  CharacterHalloweenSel() : CharacterScreen(kTraits) {}

  void Awake() override;
};
