// Plays the console scripts of tests/e2e/scripts with the real binary, as a player would type them.
#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "e2e/script_runner.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, which ParseScript turns into a single run
// without commands.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Runs the game on `script`, returning what it printed. The data folder holds the profile between runs.
std::string RunGame(const fs::path& script, const fs::path& data_dir) {
  // The single quotes keep a path with blanks in one shell word, and 2>&1 puts error output into
  // the same transcript as the answers.
  const std::string command = std::string("'") + STEELDROP_BINARY + "' --headless --quiet --data-dir '" +
                              data_dir.string() + "' --script '" + script.string() + "' 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  // This text has no echoed command in it, so SplitAnswers finds no answers and the count check of
  // the caller reports the run.
  if (!pipe) return "popen failed";
  std::array<char, 4096> buf{};
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  // pclose waits for the game to end, so the pipe is read to its end first; the status exists only
  // from here on.
  const int status = pclose(pipe);
  // The note follows the last echoed command, so SplitAnswers files it under that command's answer
  // and it shows up in the failure messages. The number is the raw wait status: on Linux an exit
  // code of 1 reads as 256.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out += "\n(exit status " + std::to_string(status) + ")";
  return out;
}

std::vector<std::string> Scripts() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(STEELDROP_E2E_SCRIPTS))
    if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
  // Directory iteration has no fixed order; sorting keeps the order of the test cases stable
  // between machines.
  std::sort(names.begin(), names.end());
  return names;
}

class ConsoleScript : public ::testing::TestWithParam<std::string> {};

// Each run of the script becomes one process of the game. The runs share one data folder, so what
// a run stores in its profile is there for the next, which is what #restart stands for.
TEST_P(ConsoleScript, PlaysAsWritten) {
  const fs::path script = fs::path(STEELDROP_E2E_SCRIPTS) / GetParam();
  const fs::path work = fs::path(::testing::TempDir()) / ("e2e-" + script.stem().string());
  // A profile left by an earlier test session would change the answers, so each script starts from
  // an empty folder.
  fs::remove_all(work);
  fs::create_directories(work);
  const std::vector<e2e::Run> runs = e2e::ParseScript(ReadFile(script));
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const fs::path part = work / ("run" + std::to_string(r) + ".txt");
    {
      // The inner block closes the stream, so the commands are flushed to disk before the game
      // opens the file.
      std::ofstream out(part);
      for (const auto& c : runs[r].commands) out << c.text << "\n";
    }
    const std::string transcript = RunGame(part, work / "data");
    const auto answers = e2e::SplitAnswers(transcript);
    // A game that stops at the third of five commands gives 3 against 5 here. The check is not
    // fatal, so the expectations below are still reported one by one.
    EXPECT_EQ(answers.size(), runs[r].commands.size()) << "run " << r << " transcript:\n" << transcript;
    for (const std::string& failure : e2e::Check(runs[r], answers, GetParam())) ADD_FAILURE() << failure;
  }
}

TEST(Start, WithADisplayThatCannotBeReachedRunsTheConsoleInsteadOfAnUnseenWindow) {
  if (!STEELDROP_HAS_WINDOW) GTEST_SKIP() << "this build of the game has no window frontend";
  const fs::path work = fs::path(::testing::TempDir()) / "e2e-no-screen";
  fs::remove_all(work);
  fs::create_directories(work);
  { std::ofstream(work / "script.txt") << "scene\nquit\n"; }
  // No --headless and no --screenshot: the game tries the window first, as a player's start does.
  const std::string command = std::string("env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:9999 '") +
                              STEELDROP_BINARY + "' --quiet --profile :memory: --script '" +
                              (work / "script.txt").string() + "' --screenshot '" +
                              (work / "shot.png").string() + "' 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::array<char, 4096> buf{};
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) out.append(buf.data(), n);
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  EXPECT_NE(out.find("no window ("), std::string::npos) << out;
  EXPECT_NE(out.find("running the console instead"), std::string::npos) << out;
  // The answer has to follow its echo directly, so finding MainMenu elsewhere in the output is not
  // enough.
  EXPECT_NE(out.find("> scene\nMainMenu\n"), std::string::npos) << "the console answered `scene`:\n" << out;
}

INSTANTIATE_TEST_SUITE_P(E2E, ConsoleScript, ::testing::ValuesIn(Scripts()), [](const auto& info) {
  std::string name = fs::path(info.param).stem().string();
  // GoogleTest accepts only letters, digits and underscores in these names, so a stem like a-b
  // becomes a_b. Two scripts whose stems differ just in punctuation would end up with the same
  // name.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

}  // namespace
