#pragma once

#include <string>
#include <vector>

namespace e2e {

// A console script with its expectations. Lines are console commands; comment lines state what the
// previous command must answer:
//   #> TEXT     a line of the answer is TEXT (leading blanks of the answer ignored)
//   #>~ TEXT    a line of the answer contains TEXT
//   #>! TEXT    no line of the answer contains TEXT
//   #restart    quit here and start the game again on the same profile
// Other comment lines are notes. The game itself skips every comment line, so a script also runs as it is.
struct Expectation {
  enum class Kind { Line, Contains, Absent } kind;
  std::string text;
  int script_line;
};

struct Command {
  std::string text;
  int script_line;
  std::vector<Expectation> expectations;
};

struct Run {
  std::vector<Command> commands;
};

std::vector<Run> ParseScript(const std::string& text);

// Splits a transcript of `steeldrop --script` into the answers of its commands (the game echoes each
// command as "> command").
std::vector<std::vector<std::string>> SplitAnswers(const std::string& transcript);

// Checks every expectation of a run against its answers; returns one message per failure.
std::vector<std::string> Check(const Run& run, const std::vector<std::vector<std::string>>& answers,
                               const std::string& script_name);

}  // namespace e2e
