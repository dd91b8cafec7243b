#pragma once

#include "platform/audio/audio_clip.h"
#include "profile/sound_manager_script.h"

// What buying and being paid sound like, each its own sound apart from the click: a till for a purchase,
// the coin rings of the sound manager's short jingle for a payout. Both play on the effects channel, so a
// click that follows does not cut them off. Silent when no sound manager is alive.

inline const engine::AudioClip kPurchaseSound{"purchase", 0.6};

inline void PlayPurchaseSound() {
  if (SoundManager_Script::_instance) SoundManager_Script::_instance->PlayFX(kPurchaseSound);
}

inline void PlayRewardSound() {
  if (SoundManager_Script::_instance)
    SoundManager_Script::_instance->PlayFX(SoundManager_Script::_instance->chanchan);
}
