#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/desktop/voice_mixer.h"
#include "platform/audio/audio_output.h"

namespace app::desktop {

// The game's sound through SDL's default audio device. When no device opens (a machine without sound, a
// virtual display) the game runs silent: the calls are accepted and nothing plays.
class SdlAudioOutput : public engine::AudioOutput {
 public:
  SdlAudioOutput();
  // Stops the device's callback before the voices go.
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void Play(std::uint64_t source, const std::string& where, const engine::AudioClip& clip, float volume,
            bool loop) override;
  void PlayOneShot(std::uint64_t source, const std::string& where, const engine::AudioClip& clip,
                   float volume) override;
  void Stop(std::uint64_t source) override;
  void SetVolume(std::uint64_t source, float volume) override;

  bool audible() const { return device_ != 0; }
  // Why the game is silent, for the log; empty when sound plays.
  const std::string& problem() const { return problem_; }
  // The voices, for the overlay and tests.
  const VoiceMixer* mixer() const { return mixer_.get(); }

 private:
  std::unique_ptr<VoiceMixer> mixer_;
  std::uint32_t device_ = 0;
  bool subsystem_ = false;
  std::string problem_;
};

}  // namespace app::desktop
