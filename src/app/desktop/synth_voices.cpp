/*
 * Synthesises notes, bells and drums by adding their samples into a mono float buffer that the
 * caller has already sized. A sound starting past the end is ignored and one running over it is
 * cut, so the buffer never grows. Pitched sounds read one-turn wave tables through AddNote, and
 * the bell, snare and tom are built from it and AddNoise. Nothing clips the sum, so the caller
 * keeps the levels in range. AddEcho works on what is already in the buffer, so it belongs after
 * the sounds it should repeat.
 */
#include "app/desktop/synth_voices.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace app::desktop::synth {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
// A power of two, so that the top 12 bits of a 32-bit phase are the index.
constexpr std::size_t kTableSize = 4096;
// Pitch, vibrato, glide and the envelope are worked out once per this many samples, not per sample.
constexpr int kControlStep = 32;

using Table = std::array<float, kTableSize + 1>;  // one extra entry for reading between the last two

// The weights belong to harmonics 1, 2, 3 and so on, and a zero skips one. Dividing by the peak
// brings every wave to the same height, which requires at least one weight that is not zero.
Table MakeTable(std::initializer_list<double> harmonics) {
  Table table{};
  double peak = 0;
  std::vector<double> values(kTableSize);
  for (std::size_t i = 0; i < kTableSize; ++i) {
    const double phase = static_cast<double>(i) / kTableSize;
    double v = 0;
    int n = 1;
    for (double weight : harmonics) v += weight * std::sin(kTau * n++ * phase);
    values[i] = v;
    peak = std::max(peak, std::fabs(v));
  }
  for (std::size_t i = 0; i < kTableSize; ++i) table[i] = static_cast<float>(values[i] / peak);
  table[kTableSize] = table[0];
  return table;
}

// All four tables are built on the first call and shared from then on. Reed has odd harmonics
// only; Brass has all of the first ten, each at 1/n.
const Table& TableOf(Wave wave) {
  static const Table sine = MakeTable({1});
  static const Table warm = MakeTable({1, 0.5, 0.28, 0.16, 0.09, 0.05});
  static const Table reed = MakeTable({1, 0, 1 / 3.0, 0, 1 / 5.0, 0, 1 / 7.0, 0, 1 / 9.0});
  static const Table brass =
      MakeTable({1, 1 / 2.0, 1 / 3.0, 1 / 4.0, 1 / 5.0, 1 / 6.0, 1 / 7.0, 1 / 8.0, 1 / 9.0, 1 / 10.0});
  switch (wave) {
    case Wave::Warm:
      return warm;
    case Wave::Reed:
      return reed;
    case Wave::Brass:
      return brass;
    case Wave::Sine:
      break;
  }
  return sine;
}

// Phase 0x00180000 has index 1 and fraction 0.5, so the result lies midway between entries 1 and
// 2. At the last index, i + 1 reaches the extra entry.
float Read(const Table& table, std::uint32_t phase) {
  constexpr int kFractionBits = 32 - 12;  // 4096 entries
  static_assert(kTableSize == 1u << 12);
  const std::uint32_t i = phase >> kFractionBits;
  const float frac = static_cast<float>(phase & ((1u << kFractionBits) - 1)) * (1.0f / (1u << kFractionBits));
  return table[i] + frac * (table[i + 1] - table[i]);
}

double EnvelopeAt(const Envelope& e, double t, double held) {
  if (t >= held) {
    // Takes the level just before the release, so a note let go during its attack fades from where
    // it had got to. Passing held + 1 keeps the inner call out of this branch. With sustain 0.5
    // and release 0.2, the level 0.1 s after letting go is 0.25.
    const double at_release = EnvelopeAt(e, held - 1e-9, held + 1);
    return e.release > 0 ? at_release * std::max(0.0, 1 - (t - held) / e.release) : 0;
  }
  if (t < e.attack) return t / e.attack;
  const double d = t - e.attack;
  if (d < e.decay) return 1 - (1 - e.sustain) * d / e.decay;
  return e.sustain;
}

struct Lcg {
  std::uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // The top 24 bits are used because the low bits of such a generator repeat quickly, and 24
    // bits fit a float exactly. The result runs from -1 up to just below 1.
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2 - 1;
  }
};

std::size_t SampleAt(double seconds, int rate) {
  return static_cast<std::size_t>(std::max(0.0, seconds) * rate);
}

}  // namespace

// Each 12 steps double the frequency: 69 gives 440 Hz and 81 gives 880. Fractions are fine, which
// glide and vibrato rely on.
double MidiHz(double midi) {
  return 440.0 * std::exp2((midi - 69) / 12);
}

void AddNote(std::vector<float>& out, int rate, const Note& note) {
  const Table& table = TableOf(note.wave);
  const std::size_t first = SampleAt(note.start, rate);
  // Also keeps the subtraction below from wrapping around, as both sizes are unsigned.
  if (first >= out.size()) return;
  const std::size_t count =
      std::min(SampleAt(note.seconds + note.envelope.release, rate), out.size() - first);
  // Detune is in hundredths of a semitone, 1200 to the octave.
  const double detune_ratio = std::exp2(note.detune / 1200);
  const bool two_voices = note.detune != 0;
  // The phases are fixed-point turns: the top bits pick the table entry, the rest is the fraction.
  std::uint32_t phase = 0, phase2 = 0x5f000000u, step = 0, step2 = 0;
  // Starting at level 0 makes the first block rise from silence, and a smoothing of 1 passes the
  // wave unfiltered when no lowpass is set.
  float level = 0, filtered = 0, smoothing = 1;
  for (std::size_t block = 0; block < count; block += kControlStep) {
    const std::size_t end = std::min(count, block + kControlStep);
    const double t = static_cast<double>(block) / rate;
    const double t_end = static_cast<double>(end) / rate;
    // Runs from 0 to 1 over the held time and stays at 1 in the release, so the glide arrives as
    // the note is let go and the vibrato deepens towards it.
    const double along = note.seconds > 0 ? std::min(1.0, t / note.seconds) : 1;
    const double wobble = note.vibrato * along * std::sin(kTau * 5.5 * t);
    const double turns = MidiHz(note.midi + note.glide * along + wobble) / rate;
    // Since turns is already the note's frequency over the rate, lowpass is a multiple of the
    // note's own pitch, and high and low notes keep a similar tone.
    if (note.lowpass > 0) smoothing = static_cast<float>(1 - std::exp(-kTau * note.lowpass * turns));
    // The cap stays under half the sample rate, and keeps the product within 32 bits.
    step = static_cast<std::uint32_t>(std::min(0.49, turns) * 4294967296.0);
    step2 = static_cast<std::uint32_t>(std::min(0.49, turns * detune_ratio) * 4294967296.0);
    // The level glides to where the envelope is at the end of the block, so it moves without steps.
    const auto target = static_cast<float>(EnvelopeAt(note.envelope, t_end, note.seconds) *
                                           std::exp(-note.fade * t_end) * note.amplitude);
    // Waits for the attack to pass because every note starts at zero, and checks both ends so that
    // a final ramp down is not cut off.
    if (t > note.envelope.attack && level < 1e-5f && target < 1e-5f) break;  // died away
    const float slope = (target - level) / static_cast<float>(end - block);
    for (std::size_t i = block; i < end; ++i) {
      float wave = Read(table, phase);
      if (two_voices) wave = 0.5f * (wave + Read(table, phase2));
      filtered += smoothing * (wave - filtered);
      out[first + i] += level * filtered;
      level += slope;
      // Overflow is the wrap to the next turn.
      phase += step;
      phase2 += step2;
    }
  }
}

void AddBell(std::vector<float>& out, int rate, double start, double hz, float amplitude, double seconds,
             int partials) {
  struct Partial {
    double ratio, level, decay;
  };
  // Struck metal: the partials do not sit on the harmonic series, and the high ones die first.
  constexpr Partial kPartials[] = {{1.0, 1.0, 1.0}, {2.76, 0.45, 2.2}, {5.40, 0.22, 4.0}, {8.93, 0.1, 6.5}};
  // Each partial is a note whose fade scales with its own decay: the first falls to e^-4 over the
  // given seconds, the second to e^-8.8. The seconds must be above zero.
  for (int n = 0; n < std::min(partials, 4); ++n) {
    const Partial& p = kPartials[n];
    const double partial_hz = hz * p.ratio;
    // At a rate of 48000, a 3000 Hz bell loses its fourth partial (26790 Hz) but keeps the third
    // (16200 Hz).
    if (partial_hz * 2 >= rate) continue;  // above what the rate can carry
    Note ring{.start = start,
              .seconds = seconds,
              .midi = 69 + 12 * std::log2(partial_hz / 440),
              .amplitude = static_cast<float>(amplitude * p.level),
              .envelope = {.attack = 0.002, .decay = 0, .sustain = 1, .release = 0.01},
              .fade = 4 * p.decay / seconds};
    AddNote(out, rate, ring);
  }
}

void AddNoise(std::vector<float>& out, int rate, const NoiseHit& hit) {
  const std::size_t first = SampleAt(hit.start, rate);
  if (first >= out.size()) return;
  const std::size_t count = std::min(SampleAt(hit.seconds, rate), out.size() - first);
  Lcg noise{hit.seed};
  const auto keep = static_cast<float>(hit.smoothing);
  // One multiplication per sample replaces an exponential; after a second the level is e^-decay.
  const double fade = std::exp(-hit.decay / rate);
  double level = 1;
  float low = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const float white = noise.Next();
    low = keep * low + (1 - keep) * white;
    // Subtracting the smoothed noise leaves its quick changes, a hiss; otherwise a smoothing
    // nearer 1 sounds duller.
    const float shaped = hit.highpass ? white - low : low;
    const double t = static_cast<double>(i) / rate;
    const double attack = std::min(1.0, t / 0.002);
    out[first + i] += static_cast<float>(hit.amplitude * shaped * attack * level);
    level *= fade;
  }
}

void AddKick(std::vector<float>& out, int rate, double start, float amplitude) {
  const std::size_t first = SampleAt(start, rate);
  if (first >= out.size()) return;
  const std::size_t count = std::min(SampleAt(0.32, rate), out.size() - first);
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    // The pitch drops fast from a knock to a low boom.
    const double hz = 48 + 110 * std::exp(-t * 28);
    // The phase is summed step by step because the pitch changes; it falls from 158 Hz towards 48.
    phase += hz / rate;
    out[first + i] +=
        static_cast<float>(amplitude * std::sin(kTau * phase) * std::exp(-t * 9) * std::min(1.0, t / 0.001));
  }
}

// Noise gives the rattle and a short falling note the body; the same seed repeats the same hit.
void AddSnare(std::vector<float>& out, int rate, double start, float amplitude, std::uint32_t seed) {
  AddNoise(
      out, rate,
      {.start = start, .seconds = 0.22, .amplitude = amplitude, .decay = 18, .smoothing = 0.2, .seed = seed});
  AddNote(out, rate,
          {.start = start,
           .seconds = 0.08,
           .midi = 54,
           .amplitude = amplitude * 0.5f,
           .envelope = {.attack = 0.001, .decay = 0.06, .sustain = 0, .release = 0.02},
           .glide = -5});
}

void AddHat(std::vector<float>& out, int rate, double start, float amplitude, bool open, std::uint32_t seed) {
  AddNoise(out, rate,
           {.start = start,
            .seconds = open ? 0.3 : 0.06,
            .amplitude = amplitude,
            .decay = open ? 12.0 : 70.0,
            .smoothing = 0.5,
            .highpass = true,
            .seed = seed});
}

// Turns hz into the note scale that AddNote expects, the inverse of MidiHz, so hz must be above
// zero.
void AddTom(std::vector<float>& out, int rate, double start, float amplitude, double hz) {
  AddNote(out, rate,
          {.start = start,
           .seconds = 0.25,
           .midi = 69 + 12 * std::log2(hz / 440),
           .amplitude = amplitude,
           .envelope = {.attack = 0.001, .decay = 0.22, .sustain = 0, .release = 0.03},
           .glide = -4});
  AddNoise(out, rate,
           {.start = start,
            .seconds = 0.05,
            .amplitude = amplitude * 0.3f,
            .decay = 60,
            .smoothing = 0.6,
            .seed = 99});
}

void AddEcho(std::vector<float>& samples, int rate, double delay, float feedback) {
  const std::size_t d = SampleAt(delay, rate);
  if (d == 0) return;
  // Going forwards, each sample reads one that already holds its echo, so one pass gives every
  // repeat: feedback 0.5 yields 0.5, 0.25, 0.125. Feedback must stay below 1 for them to die away.
  for (std::size_t i = d; i < samples.size(); ++i) samples[i] += feedback * samples[i - d];
}

}  // namespace app::desktop::synth
