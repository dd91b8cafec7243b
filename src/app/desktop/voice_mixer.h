#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio_output.h"

namespace app::desktop {

// The game's audio sources as voices over synthesised clips (see tone_synth.h), mixed into the sound
// device's buffer. The game calls the AudioOutput side on its thread; the sound device calls Mix on its own
// audio thread; the voices are shared under one lock.
class VoiceMixer : public engine::AudioOutput {
 public:
  static constexpr std::size_t kMaxOneShots = 32;  // beyond this the oldest one-shot is dropped

  explicit VoiceMixer(int sample_rate);

  void Play(std::uint64_t source, const std::string& where, const engine::AudioClip& clip, float volume,
            bool loop) override;
  void PlayOneShot(std::uint64_t source, const std::string& where, const engine::AudioClip& clip,
                   float volume) override;
  void Stop(std::uint64_t source) override;
  void SetVolume(std::uint64_t source, float volume) override;

  // Audio thread: writes `frames` frames of `channels` interleaved samples, the sum of the voices, and moves
  // the voices on; finished voices are dropped.
  void Mix(float* out, std::size_t frames, int channels);

  // The number of voices sounding (a source's clip plus its one-shots).
  std::size_t voiceCount() const;
  int sampleRate() const { return sample_rate_; }

 private:
  using Samples = std::shared_ptr<const std::vector<float>>;
  struct Voice {
    std::uint64_t source = 0;
    bool one_shot = false;
    Samples samples;
    std::size_t position = 0;
    float volume = 1;
    bool loop = false;
    std::size_t frames_left = 0;  // when not looping: plays on (repeating music) until this runs out
  };

  Samples SamplesOf(const std::string& clip_name);

  const int sample_rate_;
  std::mutex cache_mutex_;
  std::map<std::string, Samples> cache_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
};

}  // namespace app::desktop
