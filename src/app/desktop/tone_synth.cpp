/*
 * Computes short mono sounds from arithmetic alone, choosing what to build from words found in a
 * clip's name. KindOfClip lowercases the name and matches substrings; Synthesize switches on the
 * result and calls one builder. A builder sizes a zeroed buffer from the sample rate, then either
 * layers tones and noise into it through AddTone and AddNoise or computes each sample directly. No
 * state survives a call and the noise seeds are constants, so the same name and rate give the same
 * samples.
 */
#include "app/desktop/tone_synth.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace app::desktop {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Equal temperament around A4: 0 gives 440 Hz, 12 gives 880 and -24 gives 110.
double NoteHz(int semitones_from_a4) {
  return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

// Adds a tone with a quick attack and an exponential decay at `start` seconds.
void AddTone(std::vector<float>& out, int rate, double start, double seconds, double hz, double amplitude,
             double decay, bool triangle = false) {
  const auto first = static_cast<std::size_t>(start * rate);
  const auto count = static_cast<std::size_t>(seconds * rate);
  // The second test cuts a tone off at the end of the buffer, so a length rounded differently from
  // the buffer's cannot write past it.
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    const double phase = std::fmod(hz * t, 1.0);
    // The triangle starts at its peak: phase 0 gives 1, 0.25 gives 0 and 0.5 gives -1. The attack
    // ramp hides that jump from silence.
    const double wave = triangle ? 4 * std::fabs(phase - 0.5) - 1 : std::sin(kTau * phase);
    const double attack = std::min(1.0, t / 0.004);
    // The last 10 ms fall in a straight line to nearly zero, because the exponential alone may
    // still be audible at the cut and would click.
    const double release = std::min(1.0, (seconds - t) / 0.01);
    // Adding rather than assigning lets notes overlap; nothing here limits the sum, so the
    // amplitudes passed in must leave room for each other.
    out[first + i] += static_cast<float>(amplitude * wave * attack * release * std::exp(-decay * t));
  }
}

// Filtered noise with a quick attack and an exponential decay, from a fixed seed (the same clip always
// sounds the same). `smoothing` from 0 (bright hiss) towards 1 (dull rumble).
void AddNoise(std::vector<float>& out, int rate, double start, double seconds, double amplitude, double decay,
              double smoothing, std::uint32_t seed) {
  const auto first = static_cast<std::size_t>(start * rate);
  const auto count = static_cast<std::size_t>(seconds * rate);
  double low = 0;
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    // A linear congruential step; it relies on unsigned arithmetic wrapping at 32 bits.
    seed = seed * 1664525u + 1013904223u;
    // The low eight bits are dropped because they are the least random in such a generator. The
    // other 24 map to -1..1, so a shifted value of 2^23 gives 0.
    const double white = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    // A one-pole low-pass filter: at 0.9 each sample takes only a tenth of the new noise. More
    // smoothing also makes the result quieter, so dull sounds need a larger amplitude.
    low = smoothing * low + (1 - smoothing) * white;
    const double t = static_cast<double>(i) / rate;
    const double attack = std::min(1.0, t / 0.002);
    out[first + i] += static_cast<float>(amplitude * low * attack * std::exp(-decay * t));
  }
}

// Expects a lowercase name, since the search for "swing" is case-sensitive.
std::vector<float> Gunshot(std::string_view name, int rate) {
  std::vector<float> out(static_cast<std::size_t>(0.35 * rate));
  if (name.find("swing") != std::string_view::npos) {
    AddNoise(out, rate, 0, 0.25, 0.25, 12, 0.9, 7);
    return out;
  }
  AddNoise(out, rate, 0, 0.35, 0.6, 18, 0.35, 11);
  AddTone(out, rate, 0, 0.2, 70, 0.35, 20);
  return out;
}

std::vector<float> Blast(int rate) {
  std::vector<float> out(static_cast<std::size_t>(1.4 * rate));
  AddNoise(out, rate, 0, 1.4, 1.0, 3.5, 0.96, 23);
  AddTone(out, rate, 0, 0.8, 45, 0.6, 5);
  return out;
}

std::vector<float> Reload(int rate) {
  std::vector<float> out(static_cast<std::size_t>(0.5 * rate));
  AddNoise(out, rate, 0, 0.05, 0.5, 60, 0.2, 3);
  // The second clack runs from 0.32 s to 0.38 s; the rest of the half second stays silent.
  AddNoise(out, rate, 0.32, 0.06, 0.6, 50, 0.2, 5);
  return out;
}

std::vector<float> Click(int rate) {
  std::vector<float> out(static_cast<std::size_t>(0.03 * rate));
  std::uint32_t noise = 22222;
  for (std::size_t i = 0; i < out.size(); ++i) {
    noise = noise * 1664525u + 1013904223u;
    const double t = static_cast<double>(i) / rate;
    const double white = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    // There is no attack ramp, so the tick starts hard. By the end, at 0.03 s, the decay is down
    // to about 0.0045, so the cut is not heard.
    out[i] = static_cast<float>((0.35 * white + 0.4 * std::sin(kTau * 2200 * t)) * std::exp(-t * 180));
  }
  return out;
}

// `notes` must hold at least one note, as the length counts the steps between them: four notes at
// 0.12 with a last of 0.5 take 3 * 0.12 + 0.5 = 0.86 s.
std::vector<float> Jingle(int rate, const std::vector<int>& notes, double step, double last) {
  const double total = step * static_cast<double>(notes.size() - 1) + last;
  std::vector<float> out(static_cast<std::size_t>(total * rate));
  for (std::size_t n = 0; n < notes.size(); ++n) {
    const bool final = n + 1 == notes.size();
    // Every note but the last rings for 1.6 steps and so overlaps the next one; the last decays
    // more slowly.
    AddTone(out, rate, step * static_cast<double>(n), final ? last : step * 1.6, NoteHz(notes[n]), 0.30,
            final ? 3.0 : 8.0, true);
  }
  return out;
}

std::vector<float> Chanchan(int rate) {
  std::vector<float> out(static_cast<std::size_t>(0.55 * rate));
  for (double start : {0.0, 0.12}) {
    // The first ring ends where the second begins, and the second fills the buffer: 0.12 + 0.43 =
    // 0.55 s.
    const double length = start == 0.0 ? 0.12 : 0.43;
    AddTone(out, rate, start, length, 1318.5, 0.22, 14);
    AddTone(out, rate, start, length, 1975.5, 0.16, 18);
    AddTone(out, rate, start, length, 3951.0, 0.06, 30);
  }
  return out;
}

// Four soft chords of two seconds each (A minor, F, C, G) over their root; every chord fades in and out so
// the loop joins without a click.
std::vector<float> MusicLoop(int rate) {
  constexpr double kChord = 2.0;
  const int chords[4][3] = {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}};
  std::vector<float> out(static_cast<std::size_t>(4 * kChord * rate));
  const auto per_chord = static_cast<std::size_t>(kChord * rate);
  for (int c = 0; c < 4; ++c) {
    for (std::size_t i = 0; i < per_chord; ++i) {
      const double t = static_cast<double>(i) / rate;
      const double envelope = std::sin(std::numbers::pi * t / kChord);
      // The root sounds two octaves below its table value and the chord one octave below, so table
      // value 0 gives 110 Hz and 220 Hz. The peak stays under 0.16 * (0.5 + 3 * 0.35) = 0.248.
      double sample = 0.5 * std::sin(kTau * NoteHz(chords[c][0] - 24) * t);
      for (int note : chords[c]) sample += 0.35 * std::sin(kTau * NoteHz(note - 12) * t);
      out[static_cast<std::size_t>(c) * per_chord + i] = static_cast<float>(0.16 * envelope * sample);
    }
  }
  return out;
}

std::vector<float> Blip(std::string_view name, int rate) {
  std::uint32_t h = 2166136261u;
  // An FNV-1a hash of the name as given, so letter case counts. The remainder by 12 picks a
  // semitone from A4 up to 11 above it.
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  std::vector<float> out(static_cast<std::size_t>(0.14 * rate));
  AddTone(out, rate, 0, 0.14, NoteHz(static_cast<int>(h % 12)), 0.35, 22);
  return out;
}

}  // namespace

SoundKind KindOfClip(std::string_view clip_name) {
  const std::string name = Lower(clip_name);
  auto has = [&](std::string_view word) { return name.find(word) != std::string::npos; };
  // The first match wins, so the order of these tests matters: "music_button" is a click, not
  // music.
  if (has("_shot") || has("_swing")) return SoundKind::Gunshot;
  if (has("explosion")) return SoundKind::Blast;
  if (has("_reload")) return SoundKind::Reload;
  if (has("click") || has("button")) return SoundKind::Click;
  if (has("music")) return SoundKind::Music;
  if (has("complete")) return SoundKind::Complete;
  if (has("fail")) return SoundKind::Fail;
  if (has("chanchan")) return SoundKind::Chanchan;
  return SoundKind::Blip;
}

std::vector<float> Synthesize(std::string_view clip_name, int sample_rate) {
  switch (KindOfClip(clip_name)) {
    case SoundKind::Click:
      return Click(sample_rate);
    case SoundKind::Music:
      return MusicLoop(sample_rate);
    case SoundKind::Complete:
      return Jingle(sample_rate, {3, 7, 10, 15}, 0.12, 0.5);
    case SoundKind::Fail:
      return Jingle(sample_rate, {-2, -4, -7, -11}, 0.2, 0.7);
    case SoundKind::Chanchan:
      return Chanchan(sample_rate);
    case SoundKind::Gunshot:
      return Gunshot(Lower(clip_name), sample_rate);
    case SoundKind::Blast:
      return Blast(sample_rate);
    case SoundKind::Reload:
      return Reload(sample_rate);
    case SoundKind::Blip:
      break;
  }
  return Blip(clip_name, sample_rate);
}

}  // namespace app::desktop
