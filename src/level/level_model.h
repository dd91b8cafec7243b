#pragma once

#include <string_view>
#include <vector>

#include "mission/mission_level.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace shooter {
class EnemyHealth;
}

// The model of one level, on the level's root: when the root is switched on it places and arms the player,
// shows the scenery and the chosen character, counts the level's enemies and tells the mission controller
// when the objective is met.
class LevelModel : public MissionLevel {
 public:
  enum class Weapons { Knife = 0, M1911 = 1, Shotgun = 2, MP5 = 3, AK47 = 4, M4 = 5, Sniper = 6 };
  static std::string_view NameOf(Weapons weapon);

  ObjectRef playerPos;
  ObjectRef playerPos2;
  engine::Ref<shooter::FirstPersonPlayer> player;
  float initialHealth = 100;
  ObjectRef MainFPS;
  ObjectRef Environment;
  ObjectRef Enemies;
  Weapons FirstWeapon = Weapons::Knife;
  int TotalNoEnemies = 0;
  int RemainingNoEnemies = 0;
  bool isSniperlevel = false;
  int SniperIndex = 7;
  bool haveMachiingun = false;
  int MGIndex = 8;
  bool haveGernade = false;
  int GernadesIndex = 10;
  std::vector<ObjectRef> charachters;
  int SelectedChar = 1;
  bool hasCutScene = false;
  ObjectRef cutSceneObj;
  ObjectRef LandSceneObj;
  ObjectRef PickupItemAfterKillingEnemies;
  ObjectRef CutsceneSkeleton;
  std::vector<int> ActiveGuns;

  void Awake() override;
  void Start() override;

  void ActiveGunsNow();
  void UpdateTargets();
  // One call per death of a counted enemy.
  void EnemiesKilled();
  engine::Routine LevelTaskDelay();
  void cutSceneInitilized();
  void OnReachedGround();
  void GunSelection();

  // The kill count follows each of these enemies' death (once per enemy).
  void CountDeathsOf(shooter::EnemyHealth& enemy);

  // --- what the mission controller reads
  ObjectRef enemiesObject() const override { return Enemies; }
  ObjectRef pickupAfterKill() const override { return PickupItemAfterKillingEnemies; }
  bool opensWithCutscene() const override { return hasCutScene; }
  void StartCutscene() override { cutSceneInitilized(); }
  ObjectRef playerStart() const override { return playerPos; }
  shooter::FirstPersonPlayer* levelPlayer() const override { return player.get(); }
  shooter::WeaponManager* levelWeapons() const override;

 private:
  void SetTaskText(const char* text);

  bool reached_ground_ = false;
};
