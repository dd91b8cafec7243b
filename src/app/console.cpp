/*
 * Looks up a line's first word in a table of handlers and runs the one it finds, which writes its
 * answer to the caller's stream. Commands that act on the game follow one path: check the
 * arguments, check that a player could reach the target, queue the input, run a frame through the
 * callback, then answer. The others read or set engine state without running a frame. The profile
 * is committed before Execute returns from a command, so whoever reads the answer finds the stored
 * values in step with it.
 */
#include "app/console.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>

#include "app/console_words.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/screen_query.h"
#include "platform/ui/widgets.h"

namespace app {
namespace {

// Lets names with blanks go unquoted: the words press, Start, Game joined from 1 give "Start
// Game". With `from` past the end the result is empty.
std::string Join(const Console::Args& args, std::size_t from) {
  std::string out;
  for (std::size_t i = from; i < args.size(); ++i) out += (i > from ? " " : "") + args[i];
  return out;
}

// The whole text must be a number, so "1.5s" fails. from_chars also reads "inf" and "nan";
// isfinite keeps them out, since a NaN would slip through the callers' range checks, where every
// comparison with it is false.
bool ParseDouble(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

// A number too large for long fails through `ec`, and trailing characters fail the `ptr == end`
// test.
bool ParseLong(const std::string& text, long& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// Escapes the two characters that SplitConsoleLine treats specially inside quotes, so a printed
// value can be typed back as one word: say "hi" becomes "say \"hi\"".
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The quotes tell the string "5" from the number 5. Whatever is neither int nor float is taken as
// a string, so another type in store::Value needs its own branch here or std::get throws.
std::string FormatValue(const store::Value& v) {
  if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
  if (const float* f = std::get_if<float>(&v)) return FormatFloat(*f);
  return Quote(std::get<std::string>(v));
}

}  // namespace

std::string FormatFloat(float value) {
  char buf[32];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, ptr) : std::to_string(value);
}

Console::Console(engine::Engine& engine, std::function<void()> run_frame)
    : engine_(engine), run_frame_(std::move(run_frame)) {
  // Wraps a member function taking arguments and a stream as a handler. Handlers hold `this`, so
  // the Console must stay at its address while they can be called.
  auto add = [this](const char* name, const char* usage, auto member) {
    AddCommand(name, usage, [this, member](const Args& a, std::ostream& o) { (this->*member)(a, o); });
  };
  add("press", "press NAME              click a visible button by object name or label", &Console::Press);
  add("slide", "slide NAME VALUE        drag a visible slider to VALUE (0 to 1)", &Console::Slide);
  add("wait", "wait SECONDS            run frames for SECONDS of unscaled time", &Console::Wait);
  add("frames", "frames N                run N frames of 1/60 s", &Console::Frames);
  add("key", "key NAME                press a key for one frame (escape is the back key)", &Console::Key);
  AddCommand("screen", "screen                  what is visible, in screen order",
             [this](const Args&, std::ostream& o) { Screen(o); });
  add("profile", "profile [KEY ...]       stored values (all, or the given keys)", &Console::Profile);
  add("log", "log [N]                 the last N engine-log lines (20)", &Console::Log);
  add("clock", "clock [set YYYY-MM-DDTHH:MM:SS | advance SECONDS]   the device's local clock",
      &Console::Clock);
  AddCommand("scene", "scene                   the current scene",
             [this](const Args&, std::ostream& o) { o << engine_.activeSceneName() << "\n"; });
  AddCommand("audio", "audio                   what each audio source plays, at what volume",
             [this](const Args&, std::ostream& o) { Audio(o); });
  AddCommand("help", "help                    this list", [this](const Args&, std::ostream& o) { Help(o); });
  AddCommand("quit", "quit                    leave (the profile is saved)",
             [this](const Args&, std::ostream&) {
               // The flag stops nothing by itself: Execute returns false from here on, and the
               // caller has to stop feeding lines.
               engine_.profile().Commit();
               quit_ = true;
             });
}

// A name already in the table has its usage and handler replaced.
void Console::AddCommand(std::string name, std::string usage, Handler handler) {
  commands_[std::move(name)] = {std::move(usage), std::move(handler)};
}

Console::Args Console::Split(std::string_view line) {
  return SplitConsoleLine(line);
}

bool Console::Execute(std::string_view line, std::ostream& out) {
  const Args args = Split(line);
  // Only a first word starting with # makes a comment; a # later in the line is an ordinary
  // argument.
  if (args.empty() || args[0].starts_with('#')) return !quit_;
  auto it = commands_.find(args[0]);
  if (it == commands_.end()) {
    out << "error: unknown command \"" << args[0] << "\" (try help)\n";
    return !quit_;
  }
  it->second.handler(args, out);
  engine_.profile().Commit();  // a change made outside a frame is saved before the answer is read too
  return !quit_;
}

void Console::RunFrames(long count) {
  for (long i = 0; i < count; ++i) run_frame_();
  // The answer that follows tells what the frames did: it comes only once their writes are saved.
  engine_.profile().Commit();
}

void Console::Press(const Args& args, std::ostream& out) {
  if (args.size() < 2) {
    out << "error: usage: press NAME\n";
    return;
  }
  const std::string name = Join(args, 1);
  // Asked before the lookup, so a press during an ad is answered with the ad rather than with a
  // missing button.
  if (const std::string cover = Cover(); !cover.empty()) {
    out << "error: " << name << " is covered by the " << cover << " (ad watch / ad close)\n";
    return;
  }
  ui::Button* button = ui::FindVisibleButton(engine_, name);
  if (!button) {
    out << "error: no visible button named \"" << name << "\"\n";
    return;
  }
  // The name and the interactable flag are copied before the frame runs, because the click may
  // rename, disable or remove the button, and the answer tells what the press met.
  const std::string object = button->gameObject().name();
  // A player's finger lands on the middle of the button; whatever is drawn over it there takes the touch.
  const glm::vec2 centre = button->gameObject().GetComponent<ui::RectTransform>()->canvasRect().center();
  if (const ui::PointerTarget hit = ui::ScreenLayout::Build(engine_).HitTest(centre);
      hit.button.get() != button) {
    out << "error: " << object << " is covered by " << (hit.surface ? hit.surface->name() : "nothing")
        << "\n";
    return;
  }
  const bool interactable = button->interactable;
  // The action runs inside the frame, when the button may already be gone, so it holds a Ref and
  // tests it instead of keeping the raw pointer.
  engine::Ref<ui::Button> target = button;
  engine_.PostInputAction([target] {
    if (target) target->Click();
  });
  RunFrames(1);
  out << "pressed " << object << (interactable ? "" : " (not interactable: nothing happens)") << "\n";
}

void Console::Slide(const Args& args, std::ostream& out) {
  double value = 0;
  if (args.size() < 3 || !ParseDouble(args.back(), value) || value < 0 || value > 1) {
    out << "error: usage: slide NAME VALUE (VALUE from 0 to 1)\n";
    return;
  }
  // The last word is the value and the words between make the name: slide Music Volume 0.5 looks
  // for "Music Volume".
  const std::string name = Join(Args(args.begin(), args.end() - 1), 1);
  if (const std::string cover = Cover(); !cover.empty()) {
    out << "error: " << name << " is covered by the " << cover << " (ad watch / ad close)\n";
    return;
  }
  ui::Slider* slider = ui::FindVisibleSlider(engine_, name);
  if (!slider) {
    out << "error: no visible slider named \"" << name << "\"\n";
    return;
  }
  const glm::vec2 centre = slider->gameObject().GetComponent<ui::RectTransform>()->canvasRect().center();
  if (const ui::PointerTarget hit = ui::ScreenLayout::Build(engine_).HitTest(centre);
      hit.slider.get() != slider) {
    out << "error: " << name << " is covered by " << (hit.surface ? hit.surface->name() : "nothing") << "\n";
    return;
  }
  engine::Ref<ui::Slider> target = slider;
  const bool interactable = slider->interactable;
  // The slider's state is tested again when the action runs, as it may have changed since the
  // lookup.
  engine_.PostInputAction([target, value] {
    if (target && target->isActiveAndEnabled() && target->interactable)
      target->SetValue(static_cast<float>(value));
  });
  RunFrames(1);
  char shown[16];
  // Shows the value the slider holds after the frame, which can differ from the one asked for; the
  // request is shown only if the slider is gone.
  std::snprintf(shown, sizeof shown, "%.2f", target ? target->value() : value);
  out << "slider " << name << " " << shown << (interactable ? "" : " (not interactable: nothing happens)")
      << "\n";
}

void Console::Wait(const Args& args, std::ostream& out) {
  double seconds = 0;
  if (args.size() != 2 || !ParseDouble(args[1], seconds) || seconds < 0 || seconds > 86400) {
    out << "error: usage: wait SECONDS (0 to 86400)\n";
    return;
  }
  // Rounds up to whole frames, so 0.01 s (0.6 of a frame) runs one. The small subtraction keeps
  // floating-point noise from adding a frame: 0.05 s is 3 frames even if the division lands just
  // above 3.
  RunFrames(std::lround(std::ceil(seconds / kFrameSeconds - 1e-6)));
}

void Console::Frames(const Args& args, std::ostream& out) {
  long count = 0;
  // The limit equals the longest wait: 86400 s at 60 frames a second is 5184000 frames.
  if (args.size() != 2 || !ParseLong(args[1], count) || count < 0 || count > 5'184'000) {
    out << "error: usage: frames N (0 to 5184000)\n";
    return;
  }
  RunFrames(count);
}

void Console::Key(const Args& args, std::ostream& out) {
  const auto key = args.size() == 2 ? engine::KeyFromName(args[1]) : std::nullopt;
  if (!key) {
    out << "error: unknown key \"" << Join(args, 1) << "\" (keys: escape, enter, space, tab, up, down, left, "
        << "right, f1 to f3, a to z, 0 to 9, pad_a, pad_b, pad_x, pad_y, pad_lb, pad_rb, pad_lt, pad_rt, "
        << "pad_start, pad_back, pad_up, pad_down, pad_left, pad_right)\n";
    return;
  }
  if (const std::string cover = Cover(); !cover.empty()) {
    // Escape closes the cover and is not queued for the game, so one press cannot also act on the
    // menu beneath. SetFullScreenCover sets both callbacks together, and its dismiss must be
    // callable.
    if (*key != engine::Key::Escape) {
      out << "error: the " << cover << " covers the game (ad watch / ad close)\n";
      return;
    }
    dismiss_cover_();
    RunFrames(1);
    out << "key escape (closed the " << cover << " early)\n";
    return;
  }
  // The release is queued after the frame, so the key is down for that whole frame and comes up in
  // whichever frame runs next.
  engine_.input().QueueKeyDown(*key);
  RunFrames(1);
  engine_.input().QueueKeyUp(*key);
  out << "key " << engine::KeyName(*key) << "\n";
}

void Console::Screen(std::ostream& out) {
  for (const ui::VisibleWidget& w : ui::VisibleWidgets(engine_))
    out << std::string(static_cast<std::size_t>(w.depth) * 2, ' ') << ui::Describe(w) << "\n";
}

void Console::Profile(const Args& args, std::ostream& out) {
  const store::ProfileStore& profile = engine_.profile();
  if (args.size() == 1) {
    for (const auto& [key, value] : profile.All()) out << key << " = " << FormatValue(value) << "\n";
    return;
  }
  // Keys are answered in the order given, repeats included, and a missing key is an answer, not an
  // error.
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (auto value = profile.Find(args[i]))
      out << args[i] << " = " << FormatValue(*value) << "\n";
    else
      out << args[i] << " absent\n";
  }
}

void Console::Log(const Args& args, std::ostream& out) {
  long count = 20;
  // The number is parsed only when one was given; otherwise the 20 stands. Negatives are refused
  // here because the cast to size_t below would turn them into huge counts.
  if (args.size() > 2 || (args.size() == 2 && (!ParseLong(args[1], count) || count < 0))) {
    out << "error: usage: log [N]\n";
    return;
  }
  for (const std::string& line : engine_.log().Last(static_cast<std::size_t>(count))) out << line << "\n";
}

// Each form that succeeds falls through to the last line, so setting, advancing and plain asking
// all answer with the resulting time. A form with the wrong number of words, such as "clock set"
// alone, gets the general usage.
void Console::Clock(const Args& args, std::ostream& out) {
  engine::LocalClock& clock = engine_.clock();
  if (args.size() == 3 && args[1] == "set") {
    auto when = engine::DateTime::ParseIso(args[2]);
    if (!when) {
      out << "error: usage: clock set YYYY-MM-DDTHH:MM:SS (a real date and time)\n";
      return;
    }
    clock.Set(*when);
  } else if (args.size() == 3 && args[1] == "advance") {
    double seconds = 0;
    if (!ParseDouble(args[2], seconds)) {
      out << "error: usage: clock advance SECONDS\n";
      return;
    }
    if (!clock.Advance(seconds)) {
      out << "error: clock advance " << args[2] << " would leave the years 1 to 9999 (the clock stays at "
          << clock.Now().ToIso() << ")\n";
      return;
    }
  } else if (args.size() != 1) {
    out << "error: usage: clock [set YYYY-MM-DDTHH:MM:SS | advance SECONDS]\n";
    return;
  }
  out << "clock " << clock.Now().ToIso() << "\n";
}

void Console::Audio(std::ostream& out) {
  for (engine::AudioSource* source : engine_.FindObjectsOfType<engine::AudioSource>()) {
    char volume[16];
    std::snprintf(volume, sizeof volume, "%.2f", source->volume());
    out << "source " << source->where() << " clip=" << (source->clip.empty() ? "none" : source->clip.name)
        << " volume=" << volume << (source->isPlaying() ? " playing" : " stopped") << "\n";
  }
}

// The map keeps the list sorted by name, including commands added from outside through AddCommand.
void Console::Help(std::ostream& out) {
  for (const auto& [name, command] : commands_) out << command.usage << "\n";
}

}  // namespace app
