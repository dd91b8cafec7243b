#pragma once

#include <cstdint>
#include <vector>

// The instruments the game's sounds and music are made of. Every voice adds into a mono buffer of samples
// at a given rate; nothing is random beyond fixed seeds, so a sound is the same on every run.
namespace app::desktop::synth {

// The frequency of a MIDI note (A4 = 69 = 440 Hz).
double MidiHz(double midi);

// Wave shapes, read from tables: a piece minutes long cannot afford a sin() per harmonic per sample.
enum class Wave {
  Sine,   // pure: bells, sub bass
  Warm,   // a few soft harmonics: pads, bass
  Reed,   // odd harmonics, hollow: the mission's lead, the fail jingle
  Brass,  // bright, many harmonics: the fanfare
};

// Attack, decay to a sustain level, hold, release; in seconds.
struct Envelope {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.6;
  double release = 0.08;
};

struct Note {
  double start = 0;    // seconds into the buffer
  double seconds = 0;  // held for, the release comes after
  double midi = 69;
  float amplitude = 0.2f;
  Wave wave = Wave::Sine;
  Envelope envelope;
  double glide = 0;    // semitones the pitch moves by over the note (a falling "wah" is negative)
  double vibrato = 0;  // depth in semitones, at 5.5 Hz, fading in over the note
  double detune = 0;   // cents of a second voice beside the first (0: one voice)
  double lowpass = 0;  // a one-pole low-pass this many times above the pitch dulls the wave (0: none)
  double fade = 0;     // on top of the envelope, the note dies away at this rate (per second)
};

// Adds `note` into `out` (what falls past the end is dropped).
void AddNote(std::vector<float>& out, int rate, const Note& note);

// A bell or coin ring: inharmonic partials over `hz` (up to four; fewer is softer and cheaper), each dying
// away faster than the one below it.
void AddBell(std::vector<float>& out, int rate, double start, double hz, float amplitude, double seconds,
             int partials = 4);

// Noise with a quick attack and an exponential decay; `smoothing` from 0 (bright hiss) towards 1 (dull
// rumble); `highpass` removes the low part (cymbals).
struct NoiseHit {
  double start = 0;
  double seconds = 0.1;
  float amplitude = 0.3f;
  double decay = 30;
  double smoothing = 0.3;
  bool highpass = false;
  std::uint32_t seed = 1;
};
void AddNoise(std::vector<float>& out, int rate, const NoiseHit& hit);

// Drums.
void AddKick(std::vector<float>& out, int rate, double start, float amplitude);
void AddSnare(std::vector<float>& out, int rate, double start, float amplitude, std::uint32_t seed);
void AddHat(std::vector<float>& out, int rate, double start, float amplitude, bool open, std::uint32_t seed);
void AddTom(std::vector<float>& out, int rate, double start, float amplitude, double hz);

// A feedback echo: each sample comes back `delay` seconds later at `feedback` times its level.
void AddEcho(std::vector<float>& samples, int rate, double delay, float feedback);

}  // namespace app::desktop::synth
