#pragma once

#include <string>
#include <vector>

#include "level/level_model.h"
#include "mission/gameplay_script_handler.h"
#include "platform/engine/engine.h"
#include "platform/shooter/enemy_controller.h"
#include "platform/shooter/enemy_health.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/weapon_manager.h"
#include "profile/my_game_constants.h"
#include "scenes/menu_world.h"
#include "scenes/mission_scene.h"

namespace mission_testing {

// A walled yard with `enemies` soldiers standing guard at its far end, looking away from the player.
inline scenes::MissionLevelTable Yard(int number, int enemies) {
  scenes::MissionLevelTable t;
  scenes::LevelTable& w = t.world;
  w.name = "Yard" + std::to_string(number);
  w.groundSize = {60, 60};
  w.blocks = {{"WallNorth", {0, 2, 20}, {40, 4, 0.6f}},
              {"WallSouth", {0, 2, -20}, {40, 4, 0.6f}},
              {"WallEast", {20, 2, 0}, {0.6f, 4, 40}},
              {"WallWest", {-20, 2, 0}, {0.6f, 4, 40}}};
  w.playerStart = {0, 0, -12};
  w.playerYaw = 30;
  for (int i = 0; i < enemies; ++i)
    w.enemies.push_back({{-8.0f + 4.0f * static_cast<float>(i), 0, 16}, 0, {}});
  w.waypoints = {{0, 0, -12}, {0, 0, 0}, {0, 0, 14}};
  w.paths = {{0, 1}, {1, 2}};
  t.objective = "Level " + std::to_string(number) + ": eliminate every enemy";
  t.objective2 = "Second line of level " + std::to_string(number);
  t.picture = "briefing_" + std::to_string(number);
  return t;
}

// Five small levels: 1 two soldiers, 2 eight props and no counted enemies, 3 one soldier, 4 a 75 s timer
// shown as minutes and seconds, 5 a 75 s timer in seconds.
inline std::vector<scenes::MissionLevelTable> TestLevels() {
  std::vector<scenes::MissionLevelTable> levels(1);
  levels.push_back(Yard(1, 2));
  auto props = Yard(2, 1);
  props.countedEnemies = 0;
  for (int i = 0; i < 8; ++i) props.props.push_back({-14.0f + 4.0f * static_cast<float>(i), 0, 0});
  levels.push_back(props);
  levels.push_back(Yard(3, 1));
  auto timed = Yard(4, 1);
  timed.timer = scenes::TimerSettings{.seconds = 75, .minutesSeconds = true};
  levels.push_back(timed);
  auto plain = Yard(5, 1);
  plain.timer = scenes::TimerSettings{.seconds = 75};
  levels.push_back(plain);
  for (auto& level : levels)
    if (!level.world.enemies.empty()) level.afterKillItem = glm::vec3(0, 0, 0);
  return levels;
}

// The game's menus on test doubles with both mission scenes built from the test levels.
class MissionWorld : public menu_testing::MenuWorld {
 public:
  MissionWorld() {
    w.engine.scenes().Register(2, "GamePlay",
                               [](engine::Engine& e) { BuildMissionSceneFrom(e, false, TestLevels()); });
    w.engine.scenes().Register(3, "GamePlay Halloween",
                               [](engine::Engine& e) { BuildMissionSceneFrom(e, true, TestLevels()); });
  }

  // Loads the mission scene on `level` with the profile holding `energy` bars and `coins`, and runs one
  // frame.
  void StartMission(int level, bool halloween = false, int energy = 6, int coins = 0, int unlocked = -1) {
    auto& p = *w.profile;
    p.SetInt(halloween ? MyGameConstants::currentLevelPrefHalloween : MyGameConstants::currentLevelPref,
             level);
    p.SetInt(halloween ? MyGameConstants::unlockedLevelPrefHalloween : MyGameConstants::unlockedLevelPref,
             unlocked < 0 ? level : unlocked);
    p.SetInt(MyGameConstants::EnergyBars, energy);
    p.SetInt(MyGameConstants::XP, coins);
    w.engine.LoadScene(halloween ? "GamePlay Halloween" : "GamePlay");
    Frames(1);
  }
  // Through the loading screen and the briefing: the mission is in play, with its controls up.
  void StartPlaying(int level, bool halloween = false, int energy = 6, int coins = 0) {
    StartMission(level, halloween, energy, coins);
    Wait(2.1);
    Press("Ok_dailoug_pressed");
    Wait(0.6);
  }

  Gameplay_Script_Handler& G() const { return *Gameplay_Script_Handler::gsh; }
  LevelModel& Level() const { return *dynamic_cast<LevelModel*>(G().currentLevel()); }
  shooter::FirstPersonPlayer& Player() const { return *Level().player; }
  shooter::WeaponManager& Weapons() const { return *Level().levelWeapons(); }
  std::vector<shooter::EnemyHealth*> Enemies() const {
    return Level().Enemies->GetComponentsInChildren<shooter::EnemyHealth>(true);
  }
  void Kill(shooter::EnemyHealth& enemy) {
    shooter::DamageInfo hit;
    hit.amount = 1e6f;
    enemy.ApplyDamage(hit);
  }
  void KillAll() {
    for (auto* enemy : Enemies()) Kill(*enemy);
  }
  int Int(std::string_view key, int fallback = 0) const { return w.profile->GetInt(key, fallback); }
  double TimeScale() const { return w.engine.time().timeScale; }
  bool Shown(const engine::Ref<engine::GameObject>& o) const { return o && o->activeInHierarchy(); }
  using MenuWorld::Shown;
};

}  // namespace mission_testing
