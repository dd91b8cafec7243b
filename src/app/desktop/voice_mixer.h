#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_output.h"

namespace app::desktop {

// The game's audio sources as voices over synthesised clips (see tone_synth.h), mixed into the sound
// device's buffer. The game calls the AudioOutput side on its thread; the sound device calls Mix on its own
// audio thread; the voices are shared under one lock, held only to copy or move voices (a clip is
// synthesised before the lock is taken, and mixing allocates nothing).
class VoiceMixer : public engine::AudioOutput {
 public:
  static constexpr std::size_t kMaxOneShots = 32;  // beyond this the oldest one-shot is dropped
  // The loudest the mix ever gets: when many loud voices meet, the whole mix is turned down to this
  // rather than clipped.
  static constexpr float kCeiling = 0.95f;

  explicit VoiceMixer(int sample_rate);
  // Waits for the clips still being prepared.
  ~VoiceMixer() override;
  VoiceMixer(const VoiceMixer&) = delete;
  VoiceMixer& operator=(const VoiceMixer&) = delete;

  // Synthesises these clips on a thread of their own, so that the game does not wait for them when it
  // first plays them (music takes a moment to write out). A clip played while it is still being prepared
  // waits for it.
  void Prepare(std::vector<std::string> clip_names);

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
  // Audio thread: turns the block down when it would go over the ceiling, and back up slowly after.
  void Limit(float* out, std::size_t samples);

  const int sample_rate_;
  std::mutex cache_mutex_;
  std::map<std::string, std::shared_future<Samples>> cache_;
  std::thread preparing_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  float limiter_gain_ = 1;  // audio thread only
};

}  // namespace app::desktop
