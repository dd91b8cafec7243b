#include "app/desktop/sdl_audio_output.h"

#include <SDL.h>

#include "scenes/sound_content.h"

namespace app::desktop {
namespace {

// SDL calls this on its own audio thread, so Mix can run while the game is inside Play or Stop. A
// stereo float frame takes 8 bytes: 8192 bytes are 1024 frames.
void Fill(void* userdata, Uint8* stream, int bytes) {
  auto* mixer = static_cast<VoiceMixer*>(userdata);
  const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * 2);
  mixer->Mix(reinterpret_cast<float*>(stream), frames, 2);
}

}  // namespace

SdlAudioOutput::SdlAudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    problem_ = std::string("No sound: the audio system did not start (") + SDL_GetError() + ")";
    return;
  }
  subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Fill;
  mixer_ = std::make_unique<VoiceMixer>(want.freq);
  want.userdata = mixer_.get();
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to what the device takes, so the mixer always writes this format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    problem_ = std::string("No sound: no audio device opened (") + SDL_GetError() + ")";
    mixer_.reset();
    return;
  }
  // The music is written out while the splash shows, not when the menu or a mission starts it.
  mixer_->Prepare({sound_content::kMenuMusic.name, sound_content::kGameplayMusic.name});
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // returns once the callback has stopped
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // the last user also frees SDL's own state
}

void SdlAudioOutput::Play(std::uint64_t source, const std::string& where, const engine::AudioClip& clip,
                          float volume, bool loop) {
  if (mixer_) mixer_->Play(source, where, clip, volume, loop);
}

void SdlAudioOutput::PlayOneShot(std::uint64_t source, const std::string& where,
                                 const engine::AudioClip& clip, float volume) {
  if (mixer_) mixer_->PlayOneShot(source, where, clip, volume);
}

void SdlAudioOutput::Stop(std::uint64_t source) {
  if (mixer_) mixer_->Stop(source);
}

void SdlAudioOutput::SetVolume(std::uint64_t source, float volume) {
  if (mixer_) mixer_->SetVolume(source, volume);
}

}  // namespace app::desktop
