/*
 * Keeps a list of playing voices and adds them together into the sound device's buffer. Play and
 * PlayOneShot prepare a voice, including any synthesis, before they take the voice lock, so Mix
 * waits only for short edits of the list. The cache has a lock of its own, and the two are not
 * held together. A source has at most one ordinary voice, which Stop and SetVolume act on, besides
 * its one-shots.
 */
#include "app/desktop/voice_mixer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/tone_synth.h"

namespace app::desktop {
namespace {

constexpr float kMasterGain = 0.7f;

}  // namespace

VoiceMixer::VoiceMixer(int sample_rate) : sample_rate_(sample_rate) {}

VoiceMixer::Samples VoiceMixer::SamplesOf(const std::string& clip_name) {
  std::lock_guard lock(cache_mutex_);
  // A new name creates a null entry, which is filled once; later requests share the same buffer,
  // and a voice holds its own reference to it.
  auto& samples = cache_[clip_name];
  if (!samples) samples = std::make_shared<const std::vector<float>>(Synthesize(clip_name, sample_rate_));
  return samples;
}

void VoiceMixer::Play(std::uint64_t source, const std::string&, const engine::AudioClip& clip, float volume,
                      bool loop) {
  Voice voice{.source = source, .samples = SamplesOf(clip.name), .volume = volume, .loop = loop};
  // Music repeats its short loop for the clip's length; other sounds play once.
  const std::size_t once = voice.samples->size();
  // A negative length counts as zero, which keeps the conversion to an unsigned count defined.
  // With 8 s of music and a 30 s clip, the voice plays the loop 3.75 times.
  const auto clip_frames = static_cast<std::size_t>(std::max(0.0, clip.length) * sample_rate_);
  voice.frames_left = KindOfClip(clip.name) == SoundKind::Music ? std::max(once, clip_frames) : once;
  std::lock_guard lock(mutex_);
  // The old voice goes and the new one arrives under one lock, so Mix sees neither both nor a gap.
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
  // Voices are appended and removals keep their order, so the first one-shot found is the oldest.
  // The count guarantees that one is found.
  if (static_cast<std::size_t>(one_shots) >= kMaxOneShots)
    voices_.erase(std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.one_shot; }));
  voices_.push_back(std::move(voice));
}

void VoiceMixer::Stop(std::uint64_t source) {
  std::lock_guard lock(mutex_);
  // One-shots already started ring out to their end.
  std::erase_if(voices_, [&](const Voice& v) { return v.source == source && !v.one_shot; });
}

void VoiceMixer::SetVolume(std::uint64_t source, float volume) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.source == source && !v.one_shot) v.volume = volume;
}

void VoiceMixer::Mix(float* out, std::size_t frames, int channels) {
  std::fill(out, out + frames * static_cast<std::size_t>(channels), 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    const std::vector<float>& samples = *v.samples;
    // An empty buffer must be skipped, as the position below wraps modulo its size.
    if (samples.empty()) {
      v.frames_left = 0;
      continue;
    }
    const float gain = v.volume * kMasterGain;
    for (std::size_t f = 0; f < frames && (v.loop || v.frames_left > 0); ++f) {
      const float s = samples[v.position] * gain;
      for (int c = 0; c < channels; ++c) out[f * static_cast<std::size_t>(channels) + c] += s;
      // Wrapping serves looping voices and also music whose `frames_left` exceeds one pass of the
      // buffer.
      v.position = (v.position + 1) % samples.size();
      if (!v.loop) --v.frames_left;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.frames_left == 0; });
  // Clamping waits until all voices are in, because their sum can pass full scale even when each
  // one fits.
  for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i)
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

std::size_t VoiceMixer::voiceCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

}  // namespace app::desktop
