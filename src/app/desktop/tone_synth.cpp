/*
 * Turns a clip's name into mono samples: KindOfClip picks a kind from words found in the name, and
 * Synthesize calls the builder for that kind. A builder sizes a silent buffer from its length and
 * the sample rate, then adds tones and noise into it; Click computes its samples directly. The
 * short effects use the local AddTone and AddNoise, the four jingles use the synth voices and end
 * in Normalized, and music comes whole from RenderMusic. Nothing here is kept between calls, and
 * the noise seeds are fixed.
 */
#include "app/desktop/tone_synth.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>

#include "app/desktop/music_score.h"
#include "app/desktop/synth_voices.h"

namespace app::desktop {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char can hold for bytes above 127.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Twelve semitones double the frequency: 0 gives 440 Hz, 3 about 523 Hz and 12 gives 880 Hz.
double NoteHz(int semitones_from_a4) {
  return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

// Adds a tone with a quick attack and an exponential decay at `start` seconds.
void AddTone(std::vector<float>& out, int rate, double start, double seconds, double hz, double amplitude,
             double decay, bool triangle = false) {
  const auto first = static_cast<std::size_t>(start * rate);
  const auto count = static_cast<std::size_t>(seconds * rate);
  // The buffer never grows: a tone that runs past its end is cut there, before its closing fade.
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // Only the fraction of the current cycle is kept, so both wave shapes work on a phase from 0
    // up to 1. At 70 Hz and t = 0.05 s, 3.5 cycles have passed and the phase is 0.5.
    const double phase = std::fmod(hz * t, 1.0);
    const double wave = triangle ? 4 * std::fabs(phase - 0.5) - 1 : std::sin(kTau * phase);
    // The level climbs from 0 over the first 4 ms and falls towards 0 over the last 10 ms, because
    // a wave cut in or off at full level is heard as a click.
    const double attack = std::min(1.0, t / 0.004);
    const double release = std::min(1.0, (seconds - t) / 0.01);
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
    // A linear congruential step that relies on unsigned wrap-around. The low bits of such a
    // generator repeat in short cycles, so the top 24 are used, scaled to run from -1 up to just
    // under 1.
    seed = seed * 1664525u + 1013904223u;
    const double white = static_cast<double>(seed >> 8) / static_cast<double>(1u << 24) * 2 - 1;
    // A one-pole low-pass: at 0.9 each sample keeps nine tenths of the last value and takes one
    // tenth of new noise. More smoothing also makes the result quieter, so amplitudes compare only
    // at equal smoothing.
    low = smoothing * low + (1 - smoothing) * white;
    const double t = static_cast<double>(i) / rate;
    const double attack = std::min(1.0, t / 0.002);
    out[first + i] += static_cast<float>(amplitude * low * attack * std::exp(-decay * t));
  }
}

// `name` must already be in lower case, as the search is case-sensitive. A swing's noise ends
// after 0.25 s, which leaves 0.1 s of silence in the buffer.
std::vector<float> Gunshot(std::string_view name, int rate) {
  std::vector<float> out(static_cast<std::size_t>(0.35 * rate));
  if (name.find("swing") != std::string_view::npos) {
    AddNoise(out, rate, 0, 0.25, 0.25, 12, 0.9, 7);
    return out;
  }
  // At most 0.5 of noise and 0.35 of tone meet, so the sum stays within 0.85 without being
  // normalised.
  AddNoise(out, rate, 0, 0.35, 0.5, 18, 0.35, 11);
  AddTone(out, rate, 0, 0.2, 70, 0.35, 20);
  return out;
}

std::vector<float> Blast(int rate) {
  std::vector<float> out(static_cast<std::size_t>(1.4 * rate));
  // Smoothing of 0.96 leaves about a seventh of the white noise's RMS level, which is why an
  // amplitude of 1.0 is not as loud as it looks.
  AddNoise(out, rate, 0, 1.4, 1.0, 3.5, 0.96, 23);
  AddTone(out, rate, 0, 0.8, 45, 0.6, 5);
  return out;
}

std::vector<float> Reload(int rate) {
  std::vector<float> out(static_cast<std::size_t>(0.5 * rate));
  AddNoise(out, rate, 0, 0.05, 0.5, 60, 0.2, 3);
  // The second clack has its own seed, so it is not a copy of the first; 0.27 s of silence lies
  // between them.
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
    // There is no attack ramp: the tick starts at once. After 30 ms the decay is at exp(-5.4),
    // under half a percent, so the buffer can end without a fade.
    out[i] = static_cast<float>((0.35 * white + 0.4 * std::sin(kTau * 2200 * t)) * std::exp(-t * 180));
  }
  return out;
}

// Scales a jingle to a common peak, so none is louder than another and none comes near clipping.
std::vector<float> Normalized(std::vector<float> out, float peak) {
  float loudest = 0;
  for (float v : out) loudest = std::max(loudest, std::fabs(v));
  // A silent buffer is returned as it is, since dividing by its peak of 0 would fill it with NaN.
  // Quiet jingles are raised as well: a peak of 0.3 brought to 0.6 doubles each sample.
  if (loudest > 0)
    for (float& v : out) v *= peak / loudest;
  return out;
}

// As each jingle is rescaled to this peak, the amplitudes inside one only set the balance between
// its parts.
constexpr float kJinglePeak = 0.6f;

// A till: the drawer's dull knock, then one high ring.
std::vector<float> Purchase(int rate) {
  std::vector<float> out(static_cast<std::size_t>(0.6 * rate));
  synth::AddNoise(out, rate, {.seconds = 0.06, .amplitude = 0.4f, .decay = 60, .smoothing = 0.6, .seed = 41});
  // With a sustain of 0 the note dies away within its 0.05 s, so the knock is over before the ring
  // enters at 0.07 s.
  synth::AddNote(out, rate,
                 {.seconds = 0.05,
                  .midi = 43,
                  .amplitude = 0.35f,
                  .envelope = {.attack = 0.001, .decay = 0.05, .sustain = 0, .release = 0.01},
                  .glide = -6});
  synth::AddBell(out, rate, 0.07, 2637, 0.3f, 0.5);
  synth::AddBell(out, rate, 0.07, 3520, 0.18f, 0.45);
  return Normalized(std::move(out), kJinglePeak);
}

// Coins paid out: four bright rings climbing a major chord, the last one ringing on.
std::vector<float> Reward(int rate) {
  std::vector<float> out(static_cast<std::size_t>(0.95 * rate));
  const double rings[] = {1046.5, 1318.5, 1568.0, 2093.0};
  // The last ring starts at 0.21 s and lasts 0.7 s, ending at 0.91 s of 0.95 s. Lengthening it
  // means lengthening the buffer, as what falls past the end is dropped.
  for (int i = 0; i < 4; ++i) synth::AddBell(out, rate, 0.07 * i, rings[i], 0.25f, i == 3 ? 0.7 : 0.3);
  return Normalized(std::move(out), kJinglePeak);
}

// A fanfare: a quick rising call in a bright brass voice, then the major chord held over a drum boom.
std::vector<float> Complete(int rate) {
  std::vector<float> out(static_cast<std::size_t>(1.9 * rate));
  const synth::Envelope blown{.attack = 0.02, .decay = 0.1, .sustain = 0.8, .release = 0.1};
  const int call[] = {67, 72, 76};
  // The notes start 0.13 s apart but last 0.2 s with their release, so each runs into the next
  // without a gap.
  for (int i = 0; i < 3; ++i)
    synth::AddNote(out, rate,
                   {.start = 0.13 * i,
                    .seconds = 0.1,
                    .midi = static_cast<double>(call[i]),
                    .amplitude = 0.2f,
                    .wave = synth::Wave::Brass,
                    .envelope = blown,
                    .lowpass = 8});
  // The chord enters at 0.39 s, the next step of the call's 0.13 s beat, and its release ends at
  // 1.84 s of 1.9 s.
  for (int midi : {72, 76, 79, 84})
    synth::AddNote(out, rate,
                   {.start = 0.39,
                    .seconds = 1.0,
                    .midi = static_cast<double>(midi),
                    .amplitude = 0.14f,
                    .wave = synth::Wave::Brass,
                    .envelope = {.attack = 0.03, .decay = 0.3, .sustain = 0.7, .release = 0.45},
                    .vibrato = 0.12,
                    .detune = 6,
                    .lowpass = 8});
  synth::AddTom(out, rate, 0.39, 0.35f, 98);
  return Normalized(std::move(out), kJinglePeak);
}

// The sad trombone: three notes sliding down a semitone at a time, and a long last one that sinks.
std::vector<float> Fail(int rate) {
  std::vector<float> out(static_cast<std::size_t>(2.1 * rate));
  const synth::Envelope swell{.attack = 0.06, .decay = 0.15, .sustain = 0.8, .release = 0.08};
  const int slide[] = {67, 66, 65};
  // Each note lasts 0.34 s with its release and so just overlaps the next, 0.32 s later; its glide
  // covers half the semitone down to it.
  for (int i = 0; i < 3; ++i)
    synth::AddNote(out, rate,
                   {.start = 0.32 * i,
                    .seconds = 0.26,
                    .midi = static_cast<double>(slide[i]),
                    .amplitude = 0.25f,
                    .wave = synth::Wave::Reed,
                    .envelope = swell,
                    .glide = -0.5,
                    .lowpass = 8});
  // Note 64 carries on the slide 67, 66, 65. With its release it ends at 2.06 s of 2.1 s.
  synth::AddNote(out, rate,
                 {.start = 0.96,
                  .seconds = 0.9,
                  .midi = 64,
                  .amplitude = 0.25f,
                  .wave = synth::Wave::Reed,
                  .envelope = {.attack = 0.06, .decay = 0.3, .sustain = 0.7, .release = 0.2},
                  .glide = -1.5,
                  .vibrato = 0.35,
                  .lowpass = 8});
  // Two octaves below the reed (64 - 40 = 24 semitones), and with no glide: the lead sinks against
  // a steady bass.
  synth::AddNote(out, rate,
                 {.start = 0.96,
                  .seconds = 0.9,
                  .midi = 40,
                  .amplitude = 0.2f,
                  .wave = synth::Wave::Warm,
                  .envelope = {.attack = 0.05, .decay = 0.4, .sustain = 0.6, .release = 0.2}});
  return Normalized(std::move(out), kJinglePeak);
}

// Names of the mission's music ("gameplay_music", "GamePlay Music") get the mission's piece.
MusicPiece PieceOfClip(const std::string& lower_name) {
  // The search is case-sensitive, so the name must come through Lower first. A name with none of
  // these words gets the menu's piece.
  for (std::string_view word : {"gameplay", "game_play", "game play", "mission"})
    if (lower_name.find(word) != std::string::npos) return MusicPiece::Mission;
  return MusicPiece::Menu;
}

std::vector<float> Blip(std::string_view name, int rate) {
  // An FNV-1a hash, which wraps at 32 bits. Reading the bytes as unsigned keeps the pitch the same
  // whether or not plain char is signed.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  std::vector<float> out(static_cast<std::size_t>(0.14 * rate));
  // There are twelve pitches, from 440 Hz to about 831 Hz, so different names can share one. The
  // name keeps its case here, so "Beep" and "beep" may differ.
  AddTone(out, rate, 0, 0.14, NoteHz(static_cast<int>(h % 12)), 0.35, 22);
  return out;
}

}  // namespace

SoundKind KindOfClip(std::string_view clip_name) {
  const std::string name = Lower(clip_name);
  auto has = [&](std::string_view word) { return name.find(word) != std::string::npos; };
  // The first match wins, so the order of the tests is part of the rules: "button_reload" is a
  // Reload, not a Click, and "mission_complete_music" is Music, not Complete. The underscore
  // counts too: "shotgun_reload" does not match "_shot".
  if (has("_shot") || has("_swing")) return SoundKind::Gunshot;
  if (has("explosion")) return SoundKind::Blast;
  if (has("_reload")) return SoundKind::Reload;
  if (has("click") || has("button")) return SoundKind::Click;
  if (has("music")) return SoundKind::Music;
  if (has("complete")) return SoundKind::Complete;
  if (has("fail")) return SoundKind::Fail;
  if (has("chanchan") || has("reward")) return SoundKind::Reward;
  if (has("purchase")) return SoundKind::Purchase;
  return SoundKind::Blip;
}

std::vector<float> Synthesize(std::string_view clip_name, int sample_rate) {
  switch (KindOfClip(clip_name)) {
    case SoundKind::Click:
      return Click(sample_rate);
    case SoundKind::Music:
      // PieceOfClip and Gunshot search the name again, so they get it in lower case; KindOfClip
      // lowers its own copy.
      return RenderMusic(PieceOfClip(Lower(clip_name)), sample_rate);
    case SoundKind::Complete:
      return Complete(sample_rate);
    case SoundKind::Fail:
      return Fail(sample_rate);
    case SoundKind::Purchase:
      return Purchase(sample_rate);
    case SoundKind::Reward:
      return Reward(sample_rate);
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
