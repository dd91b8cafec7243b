#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace engine {
class AudioSource;
}
namespace ui {
class Slider;
}

// The game's one audio manager. It survives scene loads; a scene that brings its own manager replaces the
// one carried over. Its object's children are the channels, by position:
//   0 music, 2 click and short jingle, 3 level-fail and level-complete jingles, 4 effects (1 is unused).
// Music plays at the music volume, the other channels at the effects volume; both are stored in the profile.
class SoundManager_Script : public engine::Behaviour {
 public:
  static engine::Ref<SoundManager_Script> _instance;

  engine::Ref<ui::Slider> volumeSilder;
  engine::Ref<ui::Slider> musicSilder;
  engine::AudioClip mmSound;
  engine::AudioClip gpSound;
  engine::AudioClip buttonClick;
  engine::AudioClip enemyDeath;
  engine::AudioClip levelFail;
  engine::AudioClip levelComplete;
  engine::AudioClip chanchan;

  void Awake() override;

  void buttonClickSound();
  void playMusic_Sound(const engine::AudioClip& temp);
  void gp_Sound_Stop();
  void gp_Sound_Resume();
  void levelFail_Or_CompleteSound(const engine::AudioClip& temp);
  void Stop_levelFail_Or_CompleteSound();
  void PlayFX(const engine::AudioClip& temp);
  void PlayFX_Death();
  void PlayFX_ChanChan();
  // Bound to the sliders' value changes.
  void changeVolume();
  void changeMusic_Vol();

  // Writing these applies a volume without storing it (the manager's wake applies the stored ones).
  void SetAudioListinerVolume(float temp);
  void SetAudioListinerMusic(float temp);

  // The audio player of child `index`, or nullptr when the scene gave it none.
  engine::AudioSource* Channel(int index) const;

 private:
  void PlayOn(int channel, const engine::AudioClip& clip);
  void SetChannelVolume(int channel, float volume);
};
