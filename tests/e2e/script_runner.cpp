/*
 * Turns a commented console script into runs of commands with expectations, cuts a game transcript
 * into one answer per command, and compares the two. Commands and answers are matched purely by
 * position, so a run must be checked against the transcript of that same run. Nothing is kept
 * between calls.
 */
#include "e2e/script_runner.h"

#include <sstream>

namespace e2e {
namespace {

std::string TrimLeft(const std::string& s) {
  const auto at = s.find_first_not_of(' ');
  return at == std::string::npos ? "" : s.substr(at);
}

}  // namespace

std::vector<Run> ParseScript(const std::string& text) {
  // Starting with one run gives the commands before any #restart a place, and keeps runs.back()
  // valid throughout.
  std::vector<Run> runs(1);
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line == "#restart") {
      runs.emplace_back();
      continue;
    }
    // An expectation belongs to the latest command of the current run; one that comes before the
    // first command of its run is dropped.
    auto expect = [&](Expectation::Kind kind, std::size_t prefix) {
      if (!runs.back().commands.empty())
        runs.back().commands.back().expectations.push_back({kind, line.substr(prefix), number});
    };
    // The blank is part of each marker, so a line such as #>TEXT counts as a note. No marker is a
    // prefix of another, so the order of these tests does not matter.
    if (line.rfind("#>~ ", 0) == 0) {
      expect(Expectation::Kind::Contains, 4);
    } else if (line.rfind("#>! ", 0) == 0) {
      expect(Expectation::Kind::Absent, 4);
    } else if (line.rfind("#> ", 0) == 0) {
      expect(Expectation::Kind::Line, 3);
    } else if (!line.empty() && line[0] != '#') {
      runs.back().commands.push_back({line, number, {}});
    }
  }
  return runs;
}

std::vector<std::vector<std::string>> SplitAnswers(const std::string& transcript) {
  std::vector<std::vector<std::string>> answers;
  std::istringstream in(transcript);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("> ", 0) == 0) {
      // A command that prints nothing still gets its empty answer, which keeps the later answers
      // at the right index. Lines before the first echo, such as startup output, are dropped.
      answers.emplace_back();
    } else if (!answers.empty()) {
      answers.back().push_back(line);
    }
  }
  return answers;
}

std::vector<std::string> Check(const Run& run, const std::vector<std::vector<std::string>>& answers,
                               const std::string& script_name) {
  std::vector<std::string> failures;
  for (std::size_t i = 0; i < run.commands.size(); ++i) {
    const Command& command = run.commands[i];
    // Stands in for the answer of a command that the transcript never reached: Line and Contains
    // then fail, while Absent holds.
    const std::vector<std::string> none;
    const auto& answer = i < answers.size() ? answers[i] : none;
    std::string shown;
    for (const auto& l : answer) shown += "\n    | " + l;
    for (const Expectation& e : command.expectations) {
      bool ok = false;
      if (e.kind == Expectation::Kind::Line) {
        // Only the answer's line is trimmed, and only of blanks, so a tab or a trailing blank
        // still breaks the match.
        for (const auto& l : answer) ok = ok || TrimLeft(l) == e.text;
      } else {
        bool found = false;
        for (const auto& l : answer) found = found || l.find(e.text) != std::string::npos;
        ok = e.kind == Expectation::Kind::Contains ? found : !found;
      }
      if (!ok) {
        const char* what = e.kind == Expectation::Kind::Line       ? "a line"
                           : e.kind == Expectation::Kind::Contains ? "a line containing"
                                                                   : "no line containing";
        failures.push_back(script_name + ":" + std::to_string(e.script_line) + ": `" + command.text +
                           "` should answer " + what + " \"" + e.text +
                           "\"; it answered:" + (shown.empty() ? " nothing" : shown));
      }
    }
  }
  return failures;
}

}  // namespace e2e
