#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mission/mission_world.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"

namespace scripted_testing {

using mission_testing::Yard;

// The scripted levels, each a yard with its player at (0, 0, -12):
//   1 and 3  the drop: the jump 30 m up at (0, 30, -40), the landing zone (radius 4) at the player's start;
//   2        two of its three soldiers parachute from 20 m;
//   4        the bomb: the site 6 m ahead, the device 3 m east of it, the detonator back at (-8, 0, -12), no
//            counted enemies;
//   5        alert zones: 8 m ahead (wakes soldier 2), and a zone that fixes the player at (12, 0, -12);
//   6 and 7  the briefcase and the map 6 m ahead, no counted enemies;
//   8 and 9  two soldiers, the first counted, the bone 6 m ahead (9 is the last level).
inline std::vector<scenes::MissionLevelTable> ScriptedLevels() {
  const scenes::DropSettings drop{.from = {0, 30, -40}, .heading = 0, .zone = {0, 0, -12}, .zoneRadius = 4};
  std::vector<scenes::MissionLevelTable> levels(1);
  auto first_drop = Yard(1, 1);
  first_drop.drop = drop;
  levels.push_back(first_drop);
  auto parachuters = Yard(2, 3);
  parachuters.parachuters = {{.enemy = 0, .height = 20}, {.enemy = 1, .height = 20}};
  levels.push_back(parachuters);
  auto second_drop = Yard(3, 1);
  second_drop.drop = drop;
  levels.push_back(second_drop);
  auto bomb = Yard(4, 1);
  bomb.countedEnemies = 0;
  bomb.bomb = scenes::BombSettings{.site = {0, 0, -6},
                                   .devicePosition = {3, 0, -6},
                                   .deviceYaw = 90,
                                   .detonator = {-8, 0, -12},
                                   .target = {0, 0, 12}};
  levels.push_back(bomb);
  auto zones = Yard(5, 3);
  zones.alertZones = {{.at = {0, 0, -4}, .size = {4, 4, 4}, .wakes = {2}},
                      {.at = {12, 0, -12}, .size = {4, 4, 4}, .wakes = {}, .playerFixed = true}};
  levels.push_back(zones);
  for (int n : {6, 7}) {
    auto item = Yard(n, 1);
    item.countedEnemies = 0;
    item.objectiveItem =
        scenes::ObjectiveItemSettings{.kind = n == 6 ? scenes::ObjectiveItemSettings::Kind::Briefcase
                                                     : scenes::ObjectiveItemSettings::Kind::Map,
                                      .at = {0, 0, -6}};
    levels.push_back(item);
  }
  for (int n : {8, 9}) {
    auto bone = Yard(n, 2);
    bone.countedEnemies = 1;
    bone.afterKillItem = glm::vec3(0, 0, -6);
    levels.push_back(bone);
  }
  return levels;
}

// The mission world with the scripted levels in both campaigns' scenes.
class ScriptedWorld : public mission_testing::MissionWorld {
 public:
  ScriptedWorld() {
    w.engine.scenes().Register(2, "GamePlay",
                               [](engine::Engine& e) { BuildMissionSceneFrom(e, false, ScriptedLevels()); });
    w.engine.scenes().Register(3, "GamePlay Halloween",
                               [](engine::Engine& e) { BuildMissionSceneFrom(e, true, ScriptedLevels()); });
  }

  // An object of the current level by its path from the level's root ("BombScene/nextTrigger").
  engine::GameObject* Object(const std::string& path) const { return Level().gameObject().Find(path); }
  engine::GameObject& Enemy(int index) const {
    return *Level().Enemies->GetChild(static_cast<std::size_t>(index));
  }
  void Put(engine::GameObject& object, glm::vec3 at) {
    object.transform().SetPosition(at);
    Frames(3);
  }
  void WalkPlayerTo(glm::vec3 at) {
    Player().Teleport(at);
    Frames(3);
  }
  // Runs frames until `done` holds (at most `frames`); whether it came to hold.
  bool FramesUntil(const std::function<bool()>& done, int frames = 10) {
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
    return done();
  }
  // A body tagged as the landing's descending one, of radius 0.5 at `at`; falling or held in the air.
  physics::Rigidbody& DescendingBody(glm::vec3 at, bool falls) {
    engine::GameObject& probe = w.engine.CreateObject("DescendingBody");
    probe.SetTag("Heli");
    probe.transform().SetPosition(at);
    probe.AddComponent<physics::SphereCollider>().radius = 0.5f;
    auto& body = probe.AddComponent<physics::Rigidbody>();
    body.useGravity = falls;
    return body;
  }
  // Through the loading screen and the drop's story, to the landing with its skip button.
  void PlayDropToTheLanding(int level, bool halloween = false) {
    StartMission(level, halloween);
    Wait(2.1);
    ASSERT_TRUE(Press("skipStory"));
    Wait(1.2);  // the typing's first second, then the skip finishes the story
    ASSERT_TRUE(Press("OKObjective"));
    Wait(6.7);
  }
};

}  // namespace scripted_testing
