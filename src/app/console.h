#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

// The console language: one command a line, as typed in a terminal, piped in or read from a script.
// Tests, scripts and players use the same commands, so commands are only ever added, never changed.
class Console {
 public:
  using Args = std::vector<std::string>;
  // A command's handler writes its answer to the stream; false means it was misused (an `error:` was
  // written).
  using Handler = std::function<void(const Args& args, std::ostream& out)>;

  // `run_frame` advances the game by one headless frame (1/60 s).
  Console(engine::Engine& engine, std::function<void()> run_frame);

  // Runs one line. Returns false once `quit` has run.
  bool Execute(std::string_view line, std::ostream& out);
  bool quit() const { return quit_; }

  // Adds a command (the ads network and the mission world bring their own).
  void AddCommand(std::string name, std::string usage, Handler handler);
  // Something drawn over the whole game (a full-screen ad): while `describe` names it, presses and slides
  // cannot reach the game, and the back key dismisses it, as on a phone.
  void SetFullScreenCover(std::function<std::string()> describe, std::function<void()> dismiss) {
    cover_ = std::move(describe);
    dismiss_cover_ = std::move(dismiss);
  }

  // Runs `count` headless frames.
  void RunFrames(long count);

  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // Splits a line into words; "double quoted" words may hold blanks.
  static Args Split(std::string_view line);

 private:
  void Press(const Args& args, std::ostream& out);
  void Slide(const Args& args, std::ostream& out);
  void Wait(const Args& args, std::ostream& out);
  void Frames(const Args& args, std::ostream& out);
  void Key(const Args& args, std::ostream& out);
  void Screen(std::ostream& out);
  void Profile(const Args& args, std::ostream& out);
  void Log(const Args& args, std::ostream& out);
  void Clock(const Args& args, std::ostream& out);
  void Audio(std::ostream& out);
  void Help(std::ostream& out);

  struct Command {
    std::string usage;
    Handler handler;
  };
  engine::Engine& engine_;
  std::function<void()> run_frame_;
  std::map<std::string, Command> commands_;
  bool quit_ = false;
  std::function<std::string()> cover_;
  std::function<void()> dismiss_cover_;
  std::string Cover() const { return cover_ ? cover_() : std::string(); }
};

// Formats a stored float the way the console and `profile` print it: the shortest text that reads back
// exactly.
std::string FormatFloat(float value);

}  // namespace app
