// Every level of both campaigns can be won: the bot plays it headless through the console, from the
// briefing's OK to the end signal (the last kill, the eighth prop, the bone), within a bound of game time.
#include <gtest/gtest.h>

#include "arena/arena_game.h"
#include "mission/gameplay_script_handler.h"
#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"
#include "scenes/mission_level_table.h"

namespace {

struct LevelCase {
  bool halloween;
  int level;
};

std::vector<LevelCase> EveryLevel() {
  std::vector<LevelCase> cases;
  for (bool halloween : {false, true}) {
    const auto levels = halloween ? scenes::HalloweenCampaignLevels() : scenes::NormalCampaignLevels();
    for (std::size_t i = 1; i < levels.size(); ++i) cases.push_back({halloween, static_cast<int>(i)});
  }
  return cases;
}

class CampaignBot : public ::testing::TestWithParam<LevelCase> {};

TEST_P(CampaignBot, FinishesTheLevel) {
  const LevelCase c = GetParam();
  arena_testing::ArenaGame game(7, /*arena=*/false);
  auto& profile = game.runtime.engine().profile();
  profile.SetInt(c.halloween ? MyGameConstants::currentLevelPrefHalloween : MyGameConstants::currentLevelPref,
                 c.level);
  profile.SetInt(MyGameConstants::EnergyBars, 6);
  game.runtime.engine().LoadScene(c.halloween ? "GamePlay Halloween" : "GamePlay");
  game.Run("wait 2.2");
  ASSERT_TRUE(Gameplay_Script_Handler::gsh);
  // A level that opens with the drop briefs after the landing, which the bot plays through.
  if (Gameplay_Script_Handler::gsh->state() != MissionState::Cutscene) {
    ASSERT_EQ(game.Run("press Ok_dailoug_pressed"), "pressed Ok_dailoug_pressed\n");
  }
  const std::string played = game.Run("bot 300");
  EXPECT_NE(played.find("the mission is complete"), std::string::npos) << played << game.Run("world");
  game.Run("wait 2.2");
  ASSERT_TRUE(Gameplay_Script_Handler::gsh);
  EXPECT_EQ(Gameplay_Script_Handler::gsh->state(), MissionState::Ended);
  EXPECT_EQ(Gameplay_Script_Handler::gsh->outcome(), MissionOutcome::Complete);
}

INSTANTIATE_TEST_SUITE_P(Campaigns, CampaignBot, ::testing::ValuesIn(EveryLevel()), [](const auto& info) {
  return std::string(info.param.halloween ? "Halloween_" : "Normal_") + std::to_string(info.param.level);
});

}  // namespace
