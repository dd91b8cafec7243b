/*
 * Plays the game's sounds through audio sources on the manager's child objects and keeps two
 * volumes in the profile. The play methods put a clip on a fixed channel, and the stop and resume
 * methods act on what that channel holds. Volume travels two ways: a slider move is applied and
 * stored, while the wake applies the stored values and sets the sliders silently.
 */
#include "profile/sound_manager_script.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "platform/ui/widgets.h"
#include "profile/my_game_constants.h"

namespace {

constexpr int kMusic = 0;
constexpr int kClick = 2;
constexpr int kJingle = 3;
constexpr int kEffects = 4;

constexpr float kDefaultFxVolume = 0.8f;
constexpr float kDefaultMusicVolume = 0.4f;

}  // namespace

engine::Ref<SoundManager_Script> SoundManager_Script::_instance;

void SoundManager_Script::Awake() {
  // The newest manager wins: the one carried over from the previous scene goes.
  if (_instance && _instance.get() != this) engine().Destroy(_instance->gameObject());
  _instance = this;
  engine().DontDestroyOnLoad(gameObject());
  SetAudioListinerVolume(engine().profile().GetFloat(MyGameConstants::fxVolume, kDefaultFxVolume));
  SetAudioListinerMusic(engine().profile().GetFloat(MyGameConstants::musicVolume, kDefaultMusicVolume));
}

// Gives nullptr both when there is no such child and when the child has no audio source. Callers
// test for it, so a missing channel is simply silent.
engine::AudioSource* SoundManager_Script::Channel(int index) const {
  engine::GameObject* child = gameObject().GetChild(static_cast<std::size_t>(index));
  return child ? child->GetComponent<engine::AudioSource>() : nullptr;
}

// A channel holds one clip at a time, so sounds sharing one replace each other's clip: the button
// click and chanchan, or PlayFX and the enemy death.
void SoundManager_Script::PlayOn(int channel, const engine::AudioClip& clip) {
  if (auto* source = Channel(channel)) {
    source->clip = clip;
    source->Play();
  }
}

void SoundManager_Script::SetChannelVolume(int channel, float volume) {
  if (auto* source = Channel(channel)) source->SetVolume(volume);
}

void SoundManager_Script::buttonClickSound() {
  PlayOn(kClick, buttonClick);
}

void SoundManager_Script::playMusic_Sound(const engine::AudioClip& temp) {
  PlayOn(kMusic, temp);
}

void SoundManager_Script::gp_Sound_Stop() {
  if (auto* source = Channel(kMusic)) source->Stop();
}

void SoundManager_Script::gp_Sound_Resume() {
  if (auto* source = Channel(kMusic)) source->Play();
}

void SoundManager_Script::levelFail_Or_CompleteSound(const engine::AudioClip& temp) {
  PlayOn(kJingle, temp);
}

void SoundManager_Script::Stop_levelFail_Or_CompleteSound() {
  if (auto* source = Channel(kJingle)) source->Stop();
}

void SoundManager_Script::PlayFX(const engine::AudioClip& temp) {
  PlayOn(kEffects, temp);
}

void SoundManager_Script::PlayFX_Death() {
  PlayOn(kEffects, enemyDeath);
}

void SoundManager_Script::PlayFX_ChanChan() {
  PlayOn(kClick, chanchan);
}

// Without a slider there is no value to read, so nothing is stored or applied.
void SoundManager_Script::changeVolume() {
  if (!volumeSilder) return;
  const float value = volumeSilder->value();
  engine().profile().SetFloat(MyGameConstants::fxVolume, value);
  SetChannelVolume(kClick, value);
  SetChannelVolume(kEffects, value);
  SetChannelVolume(kJingle, value);
}

void SoundManager_Script::changeMusic_Vol() {
  if (!musicSilder) return;
  const float value = musicSilder->value();
  SetChannelVolume(kMusic, value);
  engine().profile().SetFloat(MyGameConstants::musicVolume, value);
}

void SoundManager_Script::SetAudioListinerVolume(float temp) {
  // The slider shows the value without reporting a move: applying a volume is not storing it.
  float shown = temp;
  if (volumeSilder) {
    volumeSilder->SetValueWithoutNotify(temp);
    shown = volumeSilder->value();
  }
  SetChannelVolume(kClick, shown);
  SetChannelVolume(kJingle, shown);
  // Effects take the value as passed, click and jingle the value the slider holds after being set.
  // They differ only if the slider alters what it is given.
  SetChannelVolume(kEffects, temp);
}

void SoundManager_Script::SetAudioListinerMusic(float temp) {
  SetChannelVolume(kMusic, temp);
  if (musicSilder) musicSilder->SetValueWithoutNotify(temp);
}
