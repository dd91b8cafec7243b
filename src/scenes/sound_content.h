#pragma once

#include "platform/audio/audio_clip.h"

// The sound manager's clips, the same in every scene that brings a manager.
namespace sound_content {

// The two pieces of music run about two minutes (the window's synthesiser writes them out) and loop.
inline const engine::AudioClip kMenuMusic{"menu_music", 114.8};
inline const engine::AudioClip kGameplayMusic{"gameplay_music", 97.5};
inline const engine::AudioClip kButtonClick{"button_click", 0.15};
inline const engine::AudioClip kEnemyDeath{"enemy_death", 1.2};
inline const engine::AudioClip kLevelFail{"level_fail", 3.5};
inline const engine::AudioClip kLevelComplete{"level_complete", 4.0};
// Coins paid out: the bonus, a coins video, a calendar claim.
inline const engine::AudioClip kChanChan{"chanchan", 0.95};

}  // namespace sound_content
