#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/shooter/first_person_player.h"
#include "scenes/level_builder.h"
#include "scenes/mission_level_table.h"
#include "scenes/shooter_tuning.h"
#include "support/test_world.h"

namespace level_testing {

enum class Campaign { Normal, Halloween };

// One level of a campaign, as a table-driven test names it ("Normal_08").
struct LevelCase {
  Campaign campaign;
  int number;
  scenes::MissionLevelTable level;
  std::string name;
};

inline void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << c.name;
}

inline std::vector<scenes::MissionLevelTable> LevelsOf(Campaign campaign) {
  return campaign == Campaign::Normal ? scenes::NormalCampaignLevels() : scenes::HalloweenCampaignLevels();
}

// Levels 1..10 of both campaigns, those `keep` accepts.
template <class Keep>
std::vector<LevelCase> Levels(Keep keep) {
  std::vector<LevelCase> cases;
  for (Campaign campaign : {Campaign::Normal, Campaign::Halloween}) {
    const auto levels = LevelsOf(campaign);
    for (int n = 1; n < static_cast<int>(levels.size()); ++n) {
      if (!keep(levels[n])) continue;
      std::string name = (campaign == Campaign::Normal ? "Normal_" : "Halloween_");
      if (n < 10) name += '0';
      name += std::to_string(n);
      cases.push_back({campaign, n, levels[n], name});
    }
  }
  return cases;
}
inline std::vector<LevelCase> AllLevels() {
  return Levels([](const scenes::MissionLevelTable&) { return true; });
}
inline std::string CaseName(const testing::TestParamInfo<LevelCase>& info) {
  return info.param.name;
}

// The weapons a new player carries into the level: the knife and the pistol, the level's guns and grants
// (those the weapon table has yet), and in hand the last of the level's guns, else the pistol (what a new
// player has equipped in the menu).
inline scenes::LevelTable WithLoadout(const scenes::MissionLevelTable& level) {
  scenes::LevelTable world = level.world;
  const auto weapons = scenes::WeaponTable();
  const auto exists = [&](int slot) {
    return std::any_of(weapons.begin(), weapons.end(), [slot](const auto& w) { return w.slot == slot; });
  };
  std::vector<int> slots{1, 2};
  slots.insert(slots.end(), level.activeGuns.begin(), level.activeGuns.end());
  slots.push_back(level.sniperSlot);
  slots.push_back(level.machineGunSlot);
  world.ownedSlots.clear();
  for (int slot : slots)
    if (exists(slot)) world.ownedSlots.push_back(slot);
  world.startSlot = level.activeGuns.empty() ? 2 : level.activeGuns.back();
  return world;
}

// A fresh engine with `world` built into its first scene, as the mission scene builds a level (or only its
// ground, blocks and graph).
struct LevelWorld {
  enum class Content { Everything, GeometryOnly };
  explicit LevelWorld(const scenes::LevelTable& world, std::uint32_t seed = 1,
                      Content content = Content::Everything) {
    w.engine.random().Seed(seed);
    w.engine.scenes().Register(0, "Level", [world, content](engine::Engine& e) {
      if (content == Content::Everything)
        scenes::BuildLevel(e, world);
      else
        scenes::BuildGeometry(e, world);
    });
    w.engine.LoadScene(0);
    w.Frames(1);
  }
  shooter::FirstPersonPlayer* Player() {
    const auto players = w.engine.FindObjectsOfType<shooter::FirstPersonPlayer>();
    return players.empty() ? nullptr : players.front();
  }
  testing_support::TestWorld w;
};

}  // namespace level_testing
