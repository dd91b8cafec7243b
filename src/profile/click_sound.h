#pragma once

#include "profile/sound_manager_script.h"

// The click every button action starts with; silent when no sound manager is alive.
inline void PlayClickSound() {
  if (SoundManager_Script::_instance) SoundManager_Script::_instance->buttonClickSound();
}
