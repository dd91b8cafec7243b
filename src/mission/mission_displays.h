#pragma once

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "profile/sound_manager_script.h"

// What both halves of the mission controller show and switch: the energy bars' fill and the sound manager's
// listening.
namespace mission_displays {

inline constexpr int kMaxEnergyBars = 6;

// The fill of an energy bar holding `bars` of the six, kept within the bar.
inline float EnergyFill(int bars) {
  return std::clamp(static_cast<float>(bars) / static_cast<float>(kMaxEnergyBars), 0.0f, 1.0f);
}

// The mission hears its sounds only while it runs: the end dialogs switch the listening off.
inline void SetListening(bool on) {
  if (!SoundManager_Script::_instance) return;
  if (auto* listener = SoundManager_Script::_instance->gameObject().GetComponent<engine::AudioListener>())
    listener->SetEnabled(on);
}

}  // namespace mission_displays
