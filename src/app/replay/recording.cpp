/*
 * Turns a recording into lines of text and back. RecordingWriter writes the start state up to
 * `begin`, then frames and console commands, then the outcome; ReadRecording takes those lines in
 * the same order and rebuilds the records. Both sides shorten frames by the same rules: a field
 * equal to the last frame's is `=`, wholly repeated frames become a `same` count, and the pointer,
 * held buttons and sticks are written on change and otherwise carried over. A change to one side
 * therefore needs its match in the other.
 */
#include "app/replay/recording.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <ostream>

namespace app::replay {
namespace {

constexpr std::string_view kMagic = "steeldrop-recording";
// ReadRecording accepts this number alone, so a line that changes its meaning needs a new one.
constexpr int kFormat = 1;

// Hexadecimal floating point keeps the exact value, so strtod reads back the same double; 0.5 may
// come out as 0x1p-1.
std::string Hex(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}

// Keeps any text inside one word on one line: a newline in a console command becomes an escape and
// cannot end the record early. Bytes from 0x20 up, UTF-8 included, pass unchanged apart from the
// quote and the backslash.
std::string Quote(std::string_view text) {
  std::string q = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        q += "\\\"";
        break;
      case '\\':
        q += "\\\\";
        break;
      case '\n':
        q += "\\n";
        break;
      case '\r':
        q += "\\r";
        break;
      case '\t':
        q += "\\t";
        break;
      default:
        // The cast matters where char is signed: the UTF-8 byte 0xC3 would be -61 there and be
        // taken for a control character.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02x", static_cast<unsigned char>(c));
          q += buf;
        } else {
          q += c;
        }
    }
  }
  return q + "\"";
}

// Splits a line into words; a quoted word may hold anything (escaped as Quote writes it). False when a
// quote is left open or an escape is unknown.
bool Words(std::string_view line, std::vector<std::string>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::string word;
    // A bare word runs to the next space, and a quote further inside it is an ordinary character.
    if (line[i] != '"') {
      while (i < line.size() && line[i] != ' ') word += line[i++];
      words.push_back(std::move(word));
      continue;
    }
    ++i;
    bool closed = false;
    while (i < line.size()) {
      const char c = line[i++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\') {
        word += c;
        continue;
      }
      if (i >= line.size()) return false;
      const char e = line[i++];
      switch (e) {
        case '"':
        case '\\':
          word += e;
          break;
        case 'n':
          word += '\n';
          break;
        case 'r':
          word += '\r';
          break;
        case 't':
          word += '\t';
          break;
        case 'x': {
          if (i + 2 > line.size()) return false;
          unsigned value = 0;
          const auto [end, ec] = std::from_chars(line.data() + i, line.data() + i + 2, value, 16);
          // Both digits must be used up: `\x1g` stops after the 1 and is refused.
          if (ec != std::errc() || end != line.data() + i + 2) return false;
          word += static_cast<char>(value);
          i += 2;
          break;
        }
        default:
          return false;
      }
    }
    if (!closed) return false;
    // Pushed even when empty, so an empty quoted string still counts in the word counts that
    // ReadRecording checks.
    words.push_back(std::move(word));
  }
  return true;
}

// Takes the hexadecimal form of Hex as well as decimals. The whole word has to be used up, so
// `1.5x` fails.
bool Number(const std::string& word, double& value) {
  if (word.empty()) return false;
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size();
}

// A float widens to a double without loss, so one written by Hex narrows back to the same value.
bool Float(const std::string& word, float& value) {
  double d = 0;
  if (!Number(word, d)) return false;
  value = static_cast<float>(d);
  return true;
}

// from_chars stops at the first character it cannot use, so the end check refuses `12a`. A value
// too large for T fails too, as does a leading space or plus sign.
template <class T>
bool Integer(const std::string& word, T& value, int base = 10) {
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  return ec == std::errc() && end == word.data() + word.size() && !word.empty();
}

// Makes seven words, the count the reader asks for. The verb goes out unquoted, so it has to be a
// single word that is not empty; the target may hold any text.
void WriteEvent(std::ostream& out, char phase, const engine::InputEvent& e) {
  out << "e " << phase << ' ' << e.verb << ' ' << Quote(e.target) << ' ' << Hex(e.value.x) << ' '
      << Hex(e.value.y) << ' ' << e.id << '\n';
}

void WriteButtons(std::ostream& out, char tag, const std::array<bool, 3>& b) {
  out << tag << ' ' << b[0] << ' ' << b[1] << ' ' << b[2] << '\n';
}

}  // namespace

std::string HashText(std::uint64_t hash) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, hash);
  return buf;
}

// The text holds the folded world only, so a frame read back carries that value and not the hash
// it was folded from.
std::string WorldText(std::uint64_t world) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08" PRIx64, FoldedWorld(world));
  return buf;
}

// The pointer, held buttons and sticks last until they change; keys, presses, motion and wheel
// belong to one frame and stay at their defaults here. Writer and reader both build on this split,
// so moving a field across it changes what existing recordings mean.
engine::InputFrame CarriedOver(const engine::InputFrame& previous) {
  engine::InputFrame next;
  next.pointer = previous.pointer;
  next.buttons = previous.buttons;
  next.moveStick = previous.moveStick;
  next.lookStick = previous.lookStick;
  return next;
}

void RecordingWriter::Start(const StartState& s) {
  out_ << kMagic << ' ' << kFormat << '\n';
  out_ << "version " << Quote(s.version) << '\n';
  out_ << "seed " << s.seed << '\n';
  out_ << "window " << s.window << '\n';
  // The three optional ad settings get a line only when set, so an unset one is still unset after
  // reading.
  if (s.adsFill) out_ << "ads_fill " << Hex(*s.adsFill) << '\n';
  if (s.adsLatency) out_ << "ads_latency " << Hex(*s.adsLatency) << '\n';
  if (s.adsAnswer) out_ << "ads_answer " << Quote(*s.adsAnswer) << '\n';
  out_ << "ads_always_ready " << s.adsAlwaysReady << '\n';
  out_ << "arena " << s.arena << '\n';
  out_ << "clock " << s.clockTicks << ' ' << s.utcOffsetMinutes << '\n';
  for (const auto& [key, value] : s.profile) {
    out_ << "pref " << Quote(key) << ' ';
    // The letter tells the reader which type to build, as the string "1" and the integer 1 are
    // different profile values.
    if (const int* i = std::get_if<int>(&value))
      out_ << "i " << *i;
    else if (const float* f = std::get_if<float>(&value))
      out_ << "f " << Hex(*f);
    else
      out_ << "s " << Quote(std::get<std::string>(value));
    out_ << '\n';
  }
  out_ << "begin\n";
  // The reader also begins with a default input, so the first frame has to write whatever differs
  // from one.
  carried_ = {};
}

namespace {

// A frame that only repeats the one before: the same length and digest, nothing new from the player.
bool Repeats(const FrameRecord& f, const FrameRecord& previous) {
  // The input is compared with what carries over, not with the previous input as a whole. A still
  // frame after a wheel turn can thus be a repeat, while two frames that each turn the wheel by 1
  // are not, since the second has a turn of its own to write.
  return f.seconds == previous.seconds && f.digest.scene == previous.digest.scene &&
         f.digest.objects == previous.digest.objects &&
         FoldedWorld(f.digest.world) == FoldedWorld(previous.digest.world) &&
         f.digest.profile == previous.digest.profile && f.digest.events == previous.digest.events &&
         f.input == CarriedOver(previous.input) && f.before.empty() && f.during.empty();
}

template <class T>
std::string SameOr(const T& value, const T& previous, bool have_previous, const std::string& text) {
  // `=` points at the frame before, so the first frame spells out its fields.
  return have_previous && value == previous ? "=" : text;
}

}  // namespace

// Leaves the count alone, so a copy of the recording can be completed in the middle of a run;
// FlushRepeats writes the same text and resets it.
std::string RecordingWriter::PendingRepeats() const {
  return repeats_ ? "same " + std::to_string(repeats_) + "\n" : std::string();
}

void RecordingWriter::FlushRepeats() {
  out_ << PendingRepeats();
  repeats_ = 0;
}

void RecordingWriter::Write(const Record& record) {
  if (const auto* c = std::get_if<ConsoleRecord>(&record)) {
    // The counted frames came before this command, so their line has to be written first to keep
    // the order.
    FlushRepeats();
    if (c->end)
      out_ << "ce\n";
    else
      out_ << "c " << Quote(c->line) << '\n';
    return;
  }
  const FrameRecord& f = std::get<FrameRecord>(record);
  // previous_ and carried_ need no update here: a repeat has the same written fields as the frame
  // before, and the same input carries over from both.
  if (previous_ && Repeats(f, *previous_)) {
    ++repeats_;
    return;
  }
  FlushRepeats();
  const FrameDigest& d = f.digest;
  const bool p = previous_.has_value();
  // On the first frame f merely gives the reference something to bind to; p keeps SameOr from
  // comparing against it.
  const FrameRecord& before = p ? *previous_ : f;
  // When only the object count changes, from 12 to 13, the line is `f = = 13`, the world's digits,
  // then `= =`. The world is spelled out on every frame line.
  out_ << "f " << SameOr(f.seconds, before.seconds, p, Hex(f.seconds)) << ' '
       << SameOr(d.scene, before.digest.scene, p, std::to_string(d.scene)) << ' '
       << SameOr(d.objects, before.digest.objects, p, std::to_string(d.objects)) << ' ' << WorldText(d.world)
       << ' ' << SameOr(d.profile, before.digest.profile, p, HashText(d.profile)) << ' '
       << SameOr(d.events, before.digest.events, p, std::to_string(d.events)) << '\n';
  // The pointer, held buttons and sticks are compared with the carried state, so letting go of the
  // last button writes `b 0 0 0`. The rest are written when something happened, and a missing line
  // means nothing did.
  const engine::InputFrame& in = f.input;
  for (const auto& [key, down] : in.keys) out_ << "k " << engine::KeyName(key) << ' ' << down << '\n';
  if (in.pointer != carried_.pointer) out_ << "p " << Hex(in.pointer.x) << ' ' << Hex(in.pointer.y) << '\n';
  if (in.buttons != carried_.buttons) WriteButtons(out_, 'b', in.buttons);
  if (in.presses != std::array<bool, 3>{}) WriteButtons(out_, 'r', in.presses);
  if (in.motion != glm::vec2(0)) out_ << "m " << Hex(in.motion.x) << ' ' << Hex(in.motion.y) << '\n';
  if (in.wheel != 0) out_ << "w " << Hex(in.wheel) << '\n';
  if (in.moveStick != carried_.moveStick || in.lookStick != carried_.lookStick)
    out_ << "s " << Hex(in.moveStick.x) << ' ' << Hex(in.moveStick.y) << ' ' << Hex(in.lookStick.x) << ' '
         << Hex(in.lookStick.y) << '\n';
  for (const auto& e : f.before) WriteEvent(out_, 'b', e);
  for (const auto& e : f.during) WriteEvent(out_, 'd', e);
  carried_ = CarriedOver(in);
  previous_ = f;
}

void RecordingWriter::Outcome(std::uint64_t hash) {
  // Without this the still frames at the end of a run would be missing from the text.
  FlushRepeats();
  out_ << "outcome " << HashText(hash) << '\n';
  out_.flush();
}

// Works in three stages: the first line gives the format, the start lines fill the StartState
// until `begin`, and then each `f` line opens a frame that the input lines after it fill in. The
// first line that does not fit ends the reading with nullopt, its number and the reason in
// `error`. A missing `outcome` line is accepted, so a recording taken in mid-run can be read.
std::optional<Recording> ReadRecording(std::istream& in, std::string& error) {
  Recording r;
  std::string line;
  std::vector<std::string> w;
  int number = 0;
  bool begun = false;
  engine::InputFrame carried;
  // Points at the last element of r.records, which may move when more are added. Each branch that
  // adds a record therefore sets it anew or to nullptr.
  FrameRecord* frame = nullptr;
  std::optional<FrameRecord> last_frame;  // the last frame read, for "=" and repeats
  const auto fail = [&](const std::string& why) -> std::optional<Recording> {
    error = "line " + std::to_string(number) + ": " + why;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!Words(line, w)) return fail("a quoted word is not closed or has an unknown escape");
    if (w.empty()) continue;
    const std::string& tag = w[0];
    if (number == 1) {
      int format = 0;
      if (w.size() != 2 || tag != kMagic || !Integer(w[1], format)) return fail("not a Steel Drop recording");
      if (format != kFormat)
        return fail("a recording of format " + w[1] + "; this game reads format " + std::to_string(kFormat));
      continue;
    }
    StartState& s = r.start;
    if (!begun) {
      bool ok = true;
      if (tag == "version" && w.size() == 2) {
        s.version = w[1];
      } else if (tag == "seed" && w.size() == 2) {
        ok = Integer(w[1], s.seed);
      } else if (tag == "window" && w.size() == 2) {
        ok = w[1] == "0" || w[1] == "1";
        s.window = w[1] == "1";
      } else if (tag == "ads_fill" && w.size() == 2) {
        double v = 0;
        ok = Number(w[1], v);
        s.adsFill = v;
      } else if (tag == "ads_latency" && w.size() == 2) {
        double v = 0;
        ok = Number(w[1], v);
        s.adsLatency = v;
      } else if (tag == "ads_answer" && w.size() == 2) {
        s.adsAnswer = w[1];
      } else if (tag == "ads_always_ready" && w.size() == 2) {
        s.adsAlwaysReady = w[1] == "1";
      } else if (tag == "arena" && w.size() == 2) {
        s.arena = w[1] == "1";
      } else if (tag == "clock" && w.size() == 3) {
        ok = Integer(w[1], s.clockTicks) && Integer(w[2], s.utcOffsetMinutes);
      } else if (tag == "pref" && w.size() == 4) {
        if (w[2] == "i") {
          int v = 0;
          ok = Integer(w[3], v);
          s.profile.emplace_back(w[1], v);
        } else if (w[2] == "f") {
          float v = 0;
          ok = Float(w[3], v);
          s.profile.emplace_back(w[1], v);
        } else if (w[2] == "s") {
          s.profile.emplace_back(w[1], w[3]);
        } else {
          ok = false;
        }
      } else if (tag == "begin" && w.size() == 1) {
        begun = true;
      } else {
        // A known tag with the wrong number of words ends up here as well, since the tests above
        // ask for both.
        return fail("unknown start line \"" + tag + "\"");
      }
      if (!ok) return fail("a malformed \"" + tag + "\" line");
      continue;
    }
    if (tag == "f" && w.size() == 7) {
      FrameRecord f;
      // Starts from the carried state; the input lines that follow overwrite just what changed.
      f.input = CarriedOver(carried);
      // "=": as in the frame before.
      const bool p = last_frame.has_value();
      const FrameRecord& before = p ? *last_frame : f;
      // Reads one field of the frame line. `=` copies the earlier value and fails on the first
      // frame, which has none before it; any other word goes to the given parser.
      const auto field = [p](const std::string& word, auto& value, const auto& previous, auto parse) {
        if (word == "=") {
          value = previous;
          return p;
        }
        return parse(word, value);
      };
      const auto dec = [](const std::string& word, auto& value) { return Integer(word, value); };
      const auto hex = [](const std::string& word, auto& value) { return Integer(word, value, 16); };
      // Scene, objects and events are decimal, the hashes hexadecimal. The world bypasses `field`,
      // so `=` is refused there.
      if (!field(w[1], f.seconds, before.seconds,
                 [](const std::string& word, double& v) { return Number(word, v); }) ||
          !field(w[2], f.digest.scene, before.digest.scene, dec) ||
          !field(w[3], f.digest.objects, before.digest.objects, dec) || !hex(w[4], f.digest.world) ||
          !field(w[5], f.digest.profile, before.digest.profile, hex) ||
          !field(w[6], f.digest.events, before.digest.events, dec))
        return fail("a malformed frame line");
      r.records.emplace_back(std::move(f));
      frame = &std::get<FrameRecord>(r.records.back());
      carried = frame->input;
      // Copied before this frame's input lines are read, which does no harm: later frames take
      // only the length and digest from it, and their input from `carried`.
      last_frame = *frame;
      continue;
    }
    if (tag == "same" && w.size() == 2) {
      std::uint64_t count = 0;
      if (!Integer(w[1], count) || !last_frame) return fail("a malformed repeat line");
      // Each repeat becomes a record of its own, so `f` followed by `same 2` gives three frames.
      // The repeats have no keys, presses, motion, wheel or events, even if the first frame had
      // some.
      for (std::uint64_t i = 0; i < count; ++i) {
        FrameRecord again;
        again.seconds = last_frame->seconds;
        again.digest = last_frame->digest;
        again.input = CarriedOver(carried);
        r.records.emplace_back(std::move(again));
      }
      frame = nullptr;
      continue;
    }
    if ((tag == "c" && w.size() == 2) || (tag == "ce" && w.size() == 1)) {
      r.records.emplace_back(tag == "c" ? ConsoleRecord{w[1], false} : ConsoleRecord{"", true});
      frame = nullptr;
      continue;
    }
    if (tag == "outcome" && w.size() == 2) {
      std::uint64_t hash = 0;
      if (!Integer(w[1], hash, 16)) return fail("a malformed outcome line");
      r.outcome = hash;
      continue;
    }
    // What remains has to belong to an open frame. Repeats and console lines close it, so input
    // straight after them is refused.
    if (!frame) return fail("input \"" + tag + "\" outside a frame");
    engine::InputFrame& input = frame->input;
    bool ok = true;
    if (tag == "k" && w.size() == 3) {
      const auto key = engine::KeyFromName(w[1]);
      // An unknown key name fails the line instead of dropping the key, which would change the run
      // without a word.
      ok = key && (w[2] == "0" || w[2] == "1");
      if (ok) input.keys.emplace_back(*key, w[2] == "1");
    } else if (tag == "p" && w.size() == 3) {
      ok = Float(w[1], input.pointer.x) && Float(w[2], input.pointer.y);
    } else if ((tag == "b" || tag == "r") && w.size() == 4) {
      auto& b = tag == "b" ? input.buttons : input.presses;
      for (int i = 0; i < 3; ++i) {
        ok = ok && (w[i + 1] == "0" || w[i + 1] == "1");
        b[i] = w[i + 1] == "1";
      }
    } else if (tag == "m" && w.size() == 3) {
      ok = Float(w[1], input.motion.x) && Float(w[2], input.motion.y);
    } else if (tag == "w" && w.size() == 2) {
      ok = Float(w[1], input.wheel);
    } else if (tag == "s" && w.size() == 5) {
      ok = Float(w[1], input.moveStick.x) && Float(w[2], input.moveStick.y) &&
           Float(w[3], input.lookStick.x) && Float(w[4], input.lookStick.y);
    } else if (tag == "e" && w.size() == 7 && (w[1] == "b" || w[1] == "d")) {
      // The letter after the tag picks the list, `b` for events done ahead of the frame and `d`
      // for those during it; within a list they keep the order of their lines.
      engine::InputEvent e{w[2], w[3], {}, 0};
      ok = Float(w[4], e.value.x) && Float(w[5], e.value.y) && Integer(w[6], e.id);
      (w[1] == "b" ? frame->before : frame->during).push_back(std::move(e));
    } else {
      // This decides only the wording of the error: `m` with a single number is malformed, while a
      // tag not listed is unknown.
      constexpr std::string_view kTags[] = {"k", "p", "b",    "r", "m",  "w",      "s",
                                            "e", "f", "same", "c", "ce", "outcome"};
      for (const std::string_view known : kTags)
        if (tag == known) return fail("a malformed \"" + tag + "\" line");
      return fail("unknown line \"" + tag + "\"");
    }
    if (!ok) return fail("a malformed \"" + tag + "\" line");
    // Holds the frame's whole input so far; CarriedOver drops the parts that belong to one frame
    // when the next is built.
    carried = input;
  }
  if (number == 0) return fail("the file is empty");
  // A text that stops among the start lines passes each check in the loop, so it is caught here.
  if (!begun) return fail("the recording has no \"begin\" line");
  return r;
}

}  // namespace app::replay
