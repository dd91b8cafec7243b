/*
 * Feeds a small script and handwritten transcripts through parsing, splitting and checking,
 * without starting the game.
 */
#include <gtest/gtest.h>

#include "e2e/script_runner.h"

namespace {

TEST(ScriptRunner, ChecksEachCommandsAnswerAndSplitsRestarts) {
  const auto runs = e2e::ParseScript(
      "# a note\nscene\n#> MainMenu\nprofile XP\n#>~ XP\n#>! absent\n#restart\nscene\n#> Splash\n");
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_EQ(runs[0].commands.size(), 2u);
  EXPECT_EQ(runs[0].commands[1].expectations.size(), 2u);
  const auto answers = e2e::SplitAnswers("> scene\nMainMenu\n> profile XP\nXP absent\n");
  const auto failures = e2e::Check(runs[0], answers, "t.txt");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("t.txt:6"), std::string::npos);
  EXPECT_EQ(e2e::Check(runs[1], e2e::SplitAnswers("> scene\nMainMenu\n"), "t.txt").size(), 1u);
}

}  // namespace
