#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "levels/campaign_levels.h"
#include "platform/shooter/bot.h"
#include "platform/shooter/enemy_health.h"
#include "platform/shooter/player_input.h"

namespace {

using level_testing::LevelCase;
using level_testing::LevelWorld;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFightSeconds = 150;  // a level without a timer is cleared within this
constexpr double kTimerShare = 0.4;    // of a level's timer the bot may take: a human gets 2.5 times its pace
constexpr double kWalkSeconds = 60;    // to an item, once the fight is over
constexpr float kTaken = 1.0f;         // metres from an item's centre at which the player has it

// The bot playing a level through the player's input, as the `bot` console command plays it, with the
// loadout a player brings.
class BotPlaythrough {
 public:
  explicit BotPlaythrough(const scenes::MissionLevelTable& level)
      : world_(level_testing::WithLoadout(level)), bot_(world_.w.engine) {
    player_ = world_.Player();
    player_->SetMaxHitPoints(level.initialHealth);
    object_ = &player_->gameObject();
    object_->GetComponent<shooter::PlayerInput>()->SetDriver([this] { return bot_.Think(*object_); });
  }

  // Frames until `done` says so, the player dies or `seconds` of game time pass; the game time played.
  double PlayUntil(const std::function<bool()>& done, double seconds) {
    const double start = world_.w.engine.time().time;
    while (!done() && !player_->dead() && world_.w.engine.time().time - start < seconds)
      world_.w.Frames(1, kFrame);
    return world_.w.engine.time().time - start;
  }
  int EnemiesAlive() const {
    int alive = 0;
    for (auto* health : world_.w.engine.FindObjectsOfType<shooter::EnemyHealth>()) alive += !health->dead();
    return alive;
  }
  float FlatDistanceTo(const glm::vec3& point) const {
    const glm::vec3 d = player_->position() - point;
    return std::hypot(d.x, d.z);
  }
  // Walks to `item` (the fight is over); true once the player stands on it.
  bool Fetch(const glm::vec3& item) {
    bot_.objective = item;
    PlayUntil([&] { return FlatDistanceTo(item) <= kTaken; }, kWalkSeconds);
    return FlatDistanceTo(item) <= kTaken;
  }

  shooter::FirstPersonPlayer& player() const { return *player_; }

 private:
  LevelWorld world_;
  shooter::Bot bot_;
  shooter::FirstPersonPlayer* player_ = nullptr;
  engine::GameObject* object_ = nullptr;
};

class KillAllLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(KillAllLevel, TheBotClearsItAliveInTime) {
  auto level = GetParam().level;
  // The fight of a level that opens on the practice range is in the base the range moves the player to.
  if (level.range) {
    level.world.playerStart = level.range->basePosition;
    level.world.playerYaw = level.range->baseYaw;
  }
  BotPlaythrough play(level);
  const double limit = level.timer ? kTimerShare * level.timer->seconds : kFightSeconds;
  const double played = play.PlayUntil([&] { return play.EnemiesAlive() == 0; }, limit);
  ASSERT_EQ(play.EnemiesAlive(), 0) << "after " << played << " s of " << limit << " s";
  EXPECT_FALSE(play.player().dead());
  if (level.afterKillItem) {
    EXPECT_TRUE(play.Fetch(*level.afterKillItem)) << "the bone is out of reach";
  }
}

INSTANTIATE_TEST_SUITE_P(Campaigns, KillAllLevel,
                         testing::ValuesIn(level_testing::Levels([](const auto& level) {
                           return level.countedEnemies != 0;
                         })),
                         level_testing::CaseName);

TEST(CollectionLevel, EveryPropIsReachedOnFootOnceTheGuardsAreDown) {
  const auto level = scenes::NormalCampaignLevels().at(2);
  ASSERT_EQ(level.countedEnemies, 0);
  BotPlaythrough play(level);
  play.PlayUntil([&] { return play.EnemiesAlive() == 0; }, kFightSeconds);
  ASSERT_EQ(play.EnemiesAlive(), 0);
  // Nearest first, as a player sweeps the level.
  std::vector<glm::vec3> left = level.props;
  while (!left.empty()) {
    const auto next = std::min_element(left.begin(), left.end(), [&](const glm::vec3& a, const glm::vec3& b) {
      return play.FlatDistanceTo(a) < play.FlatDistanceTo(b);
    });
    EXPECT_TRUE(play.Fetch(*next)) << "prop at " << next->x << " " << next->z;
    left.erase(next);
  }
}

}  // namespace
