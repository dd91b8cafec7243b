#include "app/desktop/music_score.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "app/desktop/synth_voices.h"

namespace app::desktop {
namespace {

using synth::Note;
using synth::Wave;

enum class Drums {
  None,
  Pulse,   // kick on one and three, soft eighth hats
  Groove,  // kick, snare on two and four, eighth hats, a tom fill closing the section
  Drive,   // kick on every beat, snare, sixteenth hats, a fill closing the section
};

enum class Bass {
  Held,   // one long note a bar
  Walk,   // root, root, fifth, octave in quarters
  Pulse,  // driving eighths on the root
};

// One section of a piece. The chords (one a bar) repeat over the section; the melody is a phrase of notes
// such as "e5:3 a4:1 r:2" (name, octave, length in eighths; r is a rest) that runs from the section's start.
struct Section {
  int bars;
  const char* chords;
  const char* melody;
  Wave lead;
  bool harmony;  // a second voice on the chord tone under the melody
  Drums drums;
  Bass bass;
  bool arpeggio;
  bool pad;
};

struct Score {
  double bpm;
  bool sixteenth_arpeggio;
  bool staccato_lead;
  std::vector<Section> sections;
};

// The menu: unhurried, a broad theme that comes back twice, a darker middle part on D minor and E major.
const Score& MenuScore() {
  static const Score score{92,
                           false,
                           false,
                           {
                               // Intro: pads, bass and bells only.
                               {4, "Am F C G", "", Wave::Warm, false, Drums::None, Bass::Held, true, true},
                               // Theme.
                               {8, "Am F C G",
                                "e5:3 a4:1 c5:2 e5:2 f5:4 e5:2 c5:2 g5:3 e5:1 c5:2 g4:2 d5:6 r:2 "
                                "e5:3 a4:1 c5:2 e5:2 a5:4 g5:2 f5:2 e5:3 d5:1 c5:2 e5:2 d5:4 b4:2 g4:2",
                                Wave::Warm, false, Drums::Pulse, Bass::Held, false, true},
                               // The theme answered higher, the drums fuller.
                               {8, "Am F C G",
                                "e5:2 a5:2 g5:1 e5:1 c5:2 f5:3 a5:1 g5:2 f5:2 e5:4 g5:2 c6:2 b5:4 a5:2 g5:2 "
                                "a5:3 g5:1 e5:2 c5:2 d5:2 f5:2 a5:2 c6:2 g5:3 f5:1 e5:2 d5:2 b4:2 d5:2 g5:4",
                                Wave::Warm, false, Drums::Groove, Bass::Walk, true, true},
                               // The darker middle part.
                               {8, "Dm Am F E",
                                "f5:4 a5:2 f5:2 e5:4 c5:2 a4:2 c5:2 f5:2 a5:3 g5:1 g#5:4 b5:2 e5:2 "
                                "d6:3 c6:1 a5:2 f5:2 e5:3 a5:1 c6:2 a5:2 a5:2 g5:2 f5:2 d5:2 e5:4 g#5:2 b5:2",
                                Wave::Reed, true, Drums::Groove, Bass::Walk, false, true},
                               // A breath: fragments over the pads.
                               {4, "F G Em Am", "r:4 c6:2 a5:2 b5:6 r:2 r:4 g5:2 e5:2 a5:8", Wave::Sine,
                                false, Drums::None, Bass::Held, true, true},
                               // The theme once more, in bells with a second voice.
                               {8, "Am F C G",
                                "e5:3 a4:1 c5:2 e5:2 f5:4 e5:2 c5:2 g5:3 e5:1 c5:2 g4:2 d5:6 r:2 "
                                "e5:3 a4:1 c5:2 e5:2 a5:4 g5:2 f5:2 e5:3 d5:1 c5:2 e5:2 d5:4 b4:2 g4:2",
                                Wave::Sine, true, Drums::Groove, Bass::Walk, true, true},
                               // Outro, ending on E major to lead back into the intro's A minor.
                               {4, "Am F G E", "a5:4 e5:4 f5:4 c5:4 d5:4 b4:4 g#4:6 r:2", Wave::Warm, false,
                                Drums::Pulse, Bass::Held, false, true},
                           }};
  return score;
}

// The mission: quick and driving, a staccato reed lead, a climbing middle part and a break before the
// last push.
const Score& MissionScore() {
  static const Score score{
      128,
      true,
      true,
      {
          // Intro: the bass pulse and a steady beat.
          {4, "Em Em C D", "", Wave::Reed, false, Drums::Pulse, Bass::Pulse, false, false},
          // Theme.
          {8, "Em C G D",
           "e5:1 e5:1 g5:1 e5:1 b5:2 a5:1 g5:1 e5:2 g5:2 c5:2 d5:2 d5:1 d5:1 g5:1 d5:1 b5:2 a5:1 g5:1 "
           "f#5:4 a5:2 d5:2 e5:1 e5:1 g5:1 e5:1 b5:2 c6:1 b5:1 a5:2 g5:2 e5:2 c5:2 d5:2 g5:2 b5:2 d6:2 "
           "c6:2 b5:2 a5:2 f#5:2",
           Wave::Reed, false, Drums::Groove, Bass::Pulse, false, true},
          // The theme varied, with a second voice.
          {8, "Em C G D",
           "b5:2 a5:1 g5:1 e5:2 g5:2 c6:3 b5:1 g5:2 e5:2 d6:2 b5:1 g5:1 d5:2 g5:2 a5:3 f#5:1 d5:2 a5:2 "
           "g5:1 a5:1 b5:2 e6:2 d6:2 c6:2 b5:2 a5:2 g5:2 b5:2 a5:1 g5:1 d5:2 b4:2 d5:4 f#5:2 a5:2",
           Wave::Reed, true, Drums::Drive, Bass::Pulse, true, true},
          // The climbing middle part.
          {8, "Am Em C D",
           "a5:3 c6:1 e6:2 c6:2 b5:3 g5:1 e5:4 c6:2 e6:2 g5:2 c6:2 d6:4 a5:2 f#5:2 "
           "e6:2 d6:1 c6:1 a5:2 e5:2 g5:2 b5:2 e6:4 e6:1 d6:1 c6:2 g5:2 e5:2 f#5:2 a5:2 d6:2 f#6:2",
           Wave::Brass, false, Drums::Drive, Bass::Walk, false, true},
          // Break: pads, bells and the kick alone.
          {4, "C D Em Em", "", Wave::Reed, false, Drums::Pulse, Bass::Held, true, true},
          // A new tune over a B major turn.
          {8, "Em D C B",
           "g5:2 f#5:2 e5:2 b4:2 a5:2 f#5:2 d5:4 g5:2 e5:2 c5:2 e5:2 d#5:4 f#5:2 b5:2 "
           "e6:3 b5:1 g5:2 e5:2 f#5:3 a5:1 d6:2 a5:2 g5:2 c6:2 e6:2 c6:2 b5:4 a5:2 f#5:2",
           Wave::Brass, true, Drums::Groove, Bass::Walk, true, true},
          // The theme for the last time, at full strength.
          {8, "Em C G D",
           "e5:1 e5:1 g5:1 e5:1 b5:2 a5:1 g5:1 e5:2 g5:2 c5:2 d5:2 d5:1 d5:1 g5:1 d5:1 b5:2 a5:1 g5:1 "
           "f#5:4 a5:2 d5:2 e5:1 e5:1 g5:1 e5:1 b5:2 c6:1 b5:1 a5:2 g5:2 e5:2 c5:2 d5:2 g5:2 b5:2 d6:2 "
           "c6:2 b5:2 a5:2 f#5:2",
           Wave::Reed, true, Drums::Drive, Bass::Pulse, true, true},
          // Outro, turning on B major back to the intro's E minor.
          {4, "Em C D B", "b5:4 g5:4 e5:4 g5:4 f#5:4 a5:4 b5:6 r:2", Wave::Reed, false, Drums::Groove,
           Bass::Pulse, false, true},
      }};
  return score;
}

const Score& ScoreOf(MusicPiece piece) {
  return piece == MusicPiece::Mission ? MissionScore() : MenuScore();
}

int PitchClass(char letter) {
  static constexpr int kClasses[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  return kClasses[std::tolower(static_cast<unsigned char>(letter)) - 'a'];
}

struct Chord {
  int root;  // pitch class
  bool minor;
  int Tone(int i) const { return root + (i == 0 ? 0 : i == 1 ? (minor ? 3 : 4) : 7); }
};

// "Am F C G" into chords.
std::vector<Chord> ParseChords(std::string_view text) {
  std::vector<Chord> chords;
  std::istringstream words{std::string(text)};
  for (std::string w; words >> w;) {
    Chord c{PitchClass(w[0]), false};
    std::size_t i = 1;
    if (i < w.size() && (w[i] == '#' || w[i] == 'b')) c.root += w[i++] == '#' ? 1 : -1;
    c.minor = i < w.size() && w[i] == 'm';
    c.root = (c.root + 12) % 12;
    chords.push_back(c);
  }
  return chords;
}

struct MelodyNote {
  int midi;  // -1: a rest
  int eighths;
};

// "e5:3 g#4:1 r:2" into notes.
std::vector<MelodyNote> ParseMelody(std::string_view text) {
  std::vector<MelodyNote> notes;
  std::istringstream words{std::string(text)};
  for (std::string w; words >> w;) {
    const std::size_t colon = w.find(':');
    const int eighths = std::stoi(w.substr(colon + 1));
    if (w[0] == 'r') {
      notes.push_back({-1, eighths});
      continue;
    }
    int pc = PitchClass(w[0]);
    std::size_t i = 1;
    if (w[i] == '#' || (w[i] == 'b' && std::isdigit(static_cast<unsigned char>(w[i + 1]))))
      pc += w[i++] == '#' ? 1 : -1;
    const int octave = std::stoi(w.substr(i, colon - i));
    notes.push_back({12 * (octave + 1) + pc, eighths});
  }
  return notes;
}

// The nearest tone of `chord` at least a minor third under `midi`: the second voice under the melody.
int ToneUnder(const Chord& chord, int midi) {
  for (int m = midi - 3; m > midi - 15; --m)
    for (int i = 0; i < 3; ++i)
      if ((m - chord.Tone(i)) % 12 == 0) return m;
  return midi - 12;
}

std::uint32_t Seed(std::size_t bar, int hit) {
  return static_cast<std::uint32_t>(bar * 7919u + static_cast<std::size_t>(hit) * 104729u + 17u);
}

// Everything one bar plays, but the melody.
struct BarPlayer {
  std::vector<float>& band;
  int rate;
  double bar_seconds;
  const Score& score;

  double Eighth() const { return bar_seconds / 8; }

  void Pad(double at, const Chord& chord, std::size_t voicing) {
    // The chord's tones between G3 and G4, rotated a little from section to section.
    for (int i = 0; i < 3; ++i) {
      int midi = 55 + ((chord.Tone(i) - 55) % 12 + 12) % 12;
      if (voicing % 2 == 1 && i == 0) midi += 12;
      synth::AddNote(band, rate,
                     {.start = at,
                      .seconds = bar_seconds * 0.96,
                      .midi = static_cast<double>(midi),
                      .amplitude = 0.05f,
                      .wave = Wave::Warm,
                      .envelope = {.attack = 0.35, .decay = 0.5, .sustain = 0.8, .release = 0.7},
                      .detune = 9,
                      .lowpass = 6});
    }
  }

  void BassNote(double at, double seconds, int midi, float amplitude) {
    synth::AddNote(band, rate,
                   {.start = at,
                    .seconds = seconds,
                    .midi = static_cast<double>(midi),
                    .amplitude = amplitude,
                    .wave = Wave::Warm,
                    .envelope = {.attack = 0.008, .decay = 0.2, .sustain = 0.7, .release = 0.08}});
  }

  void BassLine(double at, const Chord& chord, Bass style) {
    const int root = 36 + chord.root;
    switch (style) {
      case Bass::Held:
        BassNote(at, bar_seconds * 0.95, root, 0.16f);
        break;
      case Bass::Walk: {
        const int steps[] = {root, root, root + 7, root + 12};
        for (int q = 0; q < 4; ++q) BassNote(at + q * 2 * Eighth(), 1.7 * Eighth(), steps[q], 0.15f);
        break;
      }
      case Bass::Pulse:
        for (int e = 0; e < 8; ++e)
          BassNote(at + e * Eighth(), 0.6 * Eighth(), root + (e == 7 ? 12 : 0), 0.14f);
        break;
    }
  }

  void Arpeggio(double at, const Chord& chord) {
    const int order[] = {0, 1, 2, 3, 2, 1, 0, 1};
    const int per_bar = score.sixteenth_arpeggio ? 16 : 8;
    const double step = bar_seconds / per_bar;
    for (int n = 0; n < per_bar; ++n) {
      const int pick = order[n % 8];
      // From the root in the fifth octave (C5 to G#5 roots an octave lower) up to its octave.
      const int midi = 60 + (chord.root < 5 ? 12 : 0) + (pick == 3 ? chord.root + 12 : chord.Tone(pick));
      synth::AddBell(band, rate, at + n * step, synth::MidiHz(midi), n % 4 == 0 ? 0.05f : 0.035f, 0.45, 2);
    }
  }

  void Beat(double at, Drums style, std::size_t bar, bool closes_section) {
    if (style == Drums::None) return;
    const double e = Eighth();
    const bool fill = closes_section && style != Drums::Pulse;
    for (int i = 0; i < 8; ++i) {
      const double t = at + i * e;
      if (fill && i >= 4) {
        // The section's last two beats roll down the toms.
        synth::AddTom(band, rate, t, 0.16f, 220.0 - 25.0 * (i - 4));
        if (style == Drums::Drive) synth::AddSnare(band, rate, t + e / 2, 0.08f, Seed(bar, i + 40));
        continue;
      }
      const bool beat = i % 2 == 0;
      const bool kick =
          style == Drums::Drive ? beat : (i == 0 || i == 4 || (style == Drums::Groove && i == 5));
      if (kick) synth::AddKick(band, rate, t, 0.35f);
      if (style != Drums::Pulse && (i == 2 || i == 6)) synth::AddSnare(band, rate, t, 0.16f, Seed(bar, i));
      const bool open = style == Drums::Groove && i == 7;
      synth::AddHat(band, rate, t, beat ? 0.05f : 0.035f, open, Seed(bar, i + 10));
      if (style == Drums::Drive) synth::AddHat(band, rate, t + e / 2, 0.025f, false, Seed(bar, i + 20));
    }
  }
};

void Melody(std::vector<float>& lead, int rate, const Score& score, const Section& section,
            const std::vector<Chord>& chords, double start, double bar_seconds) {
  const double eighth = bar_seconds / 8;
  int at = 0;
  for (const MelodyNote& n : ParseMelody(section.melody)) {
    const int begins = at;
    at += n.eighths;
    if (n.midi < 0 || begins >= section.bars * 8) continue;
    const Chord& chord = chords[static_cast<std::size_t>(begins / 8) % chords.size()];
    const double held = n.eighths * eighth * (score.staccato_lead && n.eighths <= 2 ? 0.55 : 0.92);
    Note note{.start = start + begins * eighth,
              .seconds = held,
              .midi = static_cast<double>(n.midi),
              .amplitude = section.lead == Wave::Sine ? 0.16f : 0.11f,
              .wave = section.lead,
              .envelope = {.attack = 0.012, .decay = 0.15, .sustain = 0.75, .release = 0.12},
              .vibrato = n.eighths >= 4 ? 0.18 : 0,
              .lowpass = section.lead == Wave::Brass ? 5.0 : 0.0};
    if (section.lead == Wave::Sine) note.fade = 1.5;  // the bell-like reprise dies away under each note
    synth::AddNote(lead, rate, note);
    if (section.harmony) {
      note.midi = ToneUnder(chord, n.midi);
      note.amplitude *= 0.55f;
      synth::AddNote(lead, rate, note);
    }
  }
}

double BarSeconds(const Score& score) {
  return 4 * 60.0 / score.bpm;
}

int TotalBars(const Score& score) {
  int bars = 0;
  for (const Section& s : score.sections) bars += s.bars;
  return bars;
}

}  // namespace

double MusicSeconds(MusicPiece piece) {
  const Score& score = ScoreOf(piece);
  return TotalBars(score) * BarSeconds(score);
}

std::vector<float> RenderMusic(MusicPiece piece, int sample_rate) {
  constexpr double kTailSeconds = 3.0;
  constexpr float kPeak = 0.5f;
  const Score& score = ScoreOf(piece);
  const double bar_seconds = BarSeconds(score);
  const auto length = static_cast<std::size_t>(MusicSeconds(piece) * sample_rate);
  const std::size_t with_tail = length + static_cast<std::size_t>(kTailSeconds * sample_rate);
  std::vector<float> band(with_tail), lead(with_tail);

  BarPlayer player{band, sample_rate, bar_seconds, score};
  double start = 0;
  std::size_t bar = 0;
  for (std::size_t s = 0; s < score.sections.size(); ++s) {
    const Section& section = score.sections[s];
    const std::vector<Chord> chords = ParseChords(section.chords);
    for (int b = 0; b < section.bars; ++b, ++bar) {
      const double at = start + b * bar_seconds;
      const Chord& chord = chords[static_cast<std::size_t>(b) % chords.size()];
      if (section.pad) player.Pad(at, chord, s);
      player.BassLine(at, chord, section.bass);
      if (section.arpeggio) player.Arpeggio(at, chord);
      player.Beat(at, section.drums, bar, b + 1 == section.bars);
    }
    Melody(lead, sample_rate, score, section, chords, start, bar_seconds);
    start += section.bars * bar_seconds;
  }
  // A dotted-quarter echo gives the lead some room.
  synth::AddEcho(lead, sample_rate, 3 * bar_seconds / 8, 0.28f);
  for (std::size_t i = 0; i < with_tail; ++i) band[i] += lead[i];
  // What rings past the end folds back over the start, so the loop joins seamlessly.
  for (std::size_t i = length; i < with_tail; ++i) band[i - length] += band[i];
  band.resize(length);
  float peak = 0;
  for (float v : band) peak = std::max(peak, std::fabs(v));
  if (peak > 0)
    for (float& v : band) v *= kPeak / peak;
  return band;
}

}  // namespace app::desktop
