/*
 * Plays named clips as voices that are summed into the sound device's buffer. Play and PlayOneShot
 * fetch a clip's samples through SamplesOf, which synthesises each name once and caches it, and
 * then add a voice under mutex_. Mix advances the voices under that same lock and passes the sum
 * to Limit after releasing it. The cache has its own lock, and the two are never held together.
 */
#include "app/desktop/voice_mixer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/tone_synth.h"

namespace app::desktop {
namespace {

constexpr float kMasterGain = 0.7f;
// After a loud moment the limiter's gain climbs back by this much a second.
constexpr float kLimiterRecoveryPerSecond = 2.0f;
// A drop of the limiter's gain is spread over this many samples, so it does not click.
constexpr std::size_t kLimiterAttackSamples = 64;

}  // namespace

VoiceMixer::VoiceMixer(int sample_rate) : sample_rate_(sample_rate) {}

// The preparing thread uses this object's cache, and destroying a std::thread that is still
// joinable ends the program.
VoiceMixer::~VoiceMixer() {
  if (preparing_.joinable()) preparing_.join();
}

void VoiceMixer::Prepare(std::vector<std::string> clip_names) {
  // Assigning over a joinable std::thread would end the program too, so a second call blocks until
  // the first batch is done.
  if (preparing_.joinable()) preparing_.join();
  preparing_ = std::thread([this, names = std::move(clip_names)] {
    for (const std::string& name : names) SamplesOf(name);
  });
}

VoiceMixer::Samples VoiceMixer::SamplesOf(const std::string& clip_name) {
  std::promise<Samples> writing;
  std::shared_future<Samples> samples;
  bool mine = false;
  {
    std::lock_guard lock(cache_mutex_);
    // The future is stored under the same lock as the new entry, so no other thread can find an
    // entry without one.
    auto [it, inserted] = cache_.try_emplace(clip_name);
    if (inserted) it->second = writing.get_future().share();
    samples = it->second;
    mine = inserted;
  }
  // The first asker writes the clip out, without the lock: others asking for other clips go on meanwhile.
  if (mine)
    writing.set_value(std::make_shared<const std::vector<float>>(Synthesize(clip_name, sample_rate_)));
  // Later askers block here until the first has set the value; all then share one buffer.
  return samples.get();
}

void VoiceMixer::Play(std::uint64_t source, const std::string&, const engine::AudioClip& clip, float volume,
                      bool loop) {
  // This may wait for synthesis, so it comes before mutex_ is taken; otherwise Mix would stall.
  Voice voice{.source = source, .samples = SamplesOf(clip.name), .volume = volume, .loop = loop};
  // Music repeats its short loop for the clip's length; other sounds play once.
  const std::size_t once = voice.samples->size();
  const auto clip_frames = static_cast<std::size_t>(std::max(0.0, clip.length) * sample_rate_);
  // Music plays at least one full pass: a 120 s loop in a 180 s clip plays one and a half times.
  // Looping voices ignore this count.
  voice.frames_left = KindOfClip(clip.name) == SoundKind::Music ? std::max(once, clip_frames) : once;
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.source == source && !v.one_shot; });
  voices_.push_back(std::move(voice));
}

void VoiceMixer::PlayOneShot(std::uint64_t source, const std::string&, const engine::AudioClip& clip,
                             float volume) {
  Voice voice{.source = source, .one_shot = true, .samples = SamplesOf(clip.name), .volume = volume};
  voice.frames_left = voice.samples->size();
  std::lock_guard lock(mutex_);
  const auto one_shots =
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.one_shot; });
  // Voices are kept in the order they were added, so the first one-shot found is the oldest,
  // whatever its source.
  if (static_cast<std::size_t>(one_shots) >= kMaxOneShots)
    voices_.erase(std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.one_shot; }));
  voices_.push_back(std::move(voice));
}

void VoiceMixer::Stop(std::uint64_t source) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [&](const Voice& v) { return v.source == source && !v.one_shot; });
}

void VoiceMixer::SetVolume(std::uint64_t source, float volume) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.source == source && !v.one_shot) v.volume = volume;
}

void VoiceMixer::Mix(float* out, std::size_t frames, int channels) {
  const std::size_t samples_out = frames * static_cast<std::size_t>(channels);
  std::fill(out, out + samples_out, 0.0f);
  {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
      const std::vector<float>& samples = *v.samples;
      // Without this check samples[0] would be read from an empty buffer.
      if (samples.empty()) {
        v.frames_left = 0;
        continue;
      }
      const float gain = v.volume * kMasterGain;
      for (std::size_t f = 0; f < frames && (v.loop || v.frames_left > 0); ++f) {
        const float s = samples[v.position] * gain;
        for (int c = 0; c < channels; ++c) out[f * static_cast<std::size_t>(channels) + c] += s;
        // Wrapping at once keeps the position a valid index for the next block.
        if (++v.position == samples.size()) v.position = 0;
        if (!v.loop) --v.frames_left;
      }
    }
    // The cache still holds the samples, so dropping a voice here does not free a clip's buffer on
    // the audio thread.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.frames_left == 0; });
  }
  Limit(out, samples_out);
}

void VoiceMixer::Limit(float* out, std::size_t samples) {
  if (samples == 0) return;
  float peak = 0;
  for (std::size_t i = 0; i < samples; ++i) peak = std::max(peak, std::fabs(out[i]));
  // A peak of 1.9 allows a gain of 0.95 / 1.9 = 0.5.
  const float allowed = peak > kCeiling ? kCeiling / peak : 1.0f;
  const float recovered =
      std::min(1.0f, limiter_gain_ + kLimiterRecoveryPerSecond * static_cast<float>(samples) / sample_rate_);
  const float target = std::min(allowed, recovered);
  if (target == 1.0f && limiter_gain_ == 1.0f) return;  // the usual case: nothing to do
  // Down fast (over the first few samples), up over the whole block.
  const std::size_t ramp = target < limiter_gain_ ? std::min(samples, kLimiterAttackSamples) : samples;
  // Falling from 1 to 0.5 over 64 samples gives steps of -1/128.
  const float step = (target - limiter_gain_) / static_cast<float>(ramp);
  float gain = limiter_gain_;
  for (std::size_t i = 0; i < samples; ++i) {
    if (i < ramp) gain += step;
    // Early in a downward ramp the gain is still too high for a peak, so the clamp holds the
    // ceiling there.
    out[i] = std::clamp(out[i] * gain, -kCeiling, kCeiling);
  }
  // Storing the target, not the summed steps, keeps rounding errors out and lets the gain return
  // to exactly 1, which the early return tests for.
  limiter_gain_ = target;
}

std::size_t VoiceMixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

}  // namespace app::desktop
