/*
 * Assembles a complete mission scene for either campaign: physics and sound first, then a canvas
 * carrying the controller, the dialogs and HUD, and last the levels. The two entry points at the
 * end differ only in the flag and level table they hand to BuildMissionSceneFrom. A MissionBuild
 * passes the engine, canvas, controller and tables to each builder, and the builders leave
 * pointers in the controller for later steps to use. That makes the order of calls matter.
 */
#include "scenes/mission_scene.h"

#include "mission/gameplay_script_handler.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/first_person_player.h"
#include "platform/ui/rect_transform.h"
#include "scenes/campaign_content.h"
#include "scenes/character_content.h"
#include "scenes/mission_build.h"
#include "scenes/mission_level_builder.h"
#include "scenes/sound_manager_object.h"

namespace {

using G = Gameplay_Script_Handler;

// The level of the normal campaign with the fixed sniper post, reached by the aiming sequence after its OK.
constexpr int kSniperPostLevel = 8;

// A church on the skyline beyond every level's walls; the first level, the training ground, hides it.
engine::GameObject& BuildChurch(engine::Engine& engine) {
  auto& church = engine.CreateObject("church");
  church.transform().SetPosition({-20, 0, 85});
  const auto part = [&](const char* name, glm::vec3 at, glm::vec3 size, ui::Color color) {
    auto& o = engine.CreateObject(name, &church);
    o.transform().localPosition = at;
    auto& look = o.AddComponent<render::MeshRenderer>();
    look.shape = render::Shape::Box;
    look.size = size;
    look.material = render::Material::Wall;
    look.color = color;
  };
  // Positions are box centres relative to the church: the nave, 10 high and centred at 5, stands
  // on the ground, and the spire reaches from 21.5 to 26.5, sunk half a unit into the 22-high
  // tower.
  part("churchNave", {0, 5, 0}, {10, 10, 18}, {0.62f, 0.58f, 0.52f, 1});
  part("churchTower", {0, 11, -11}, {5, 22, 5}, {0.58f, 0.54f, 0.48f, 1});
  part("churchSpire", {0, 24, -11}, {2, 5, 2}, {0.35f, 0.22f, 0.18f, 1});
  return church;
}

void FillController(G& controller, bool halloween) {
  controller.HalloweenMode = halloween;
  controller.characterOfferPrices.assign(character_content::kCharacterPrices.begin(),
                                         character_content::kCharacterPrices.end());
  controller.LevelCompleteRewardFallback.assign(kLevelCompleteReward.begin(), kLevelCompleteReward.end());
}

}  // namespace

// Both callers pass a temporary table that dies when this call returns, so nothing built here may
// keep a reference into `levels`.
void BuildMissionSceneFrom(engine::Engine& engine, bool halloween,
                           const std::vector<scenes::MissionLevelTable>& levels) {
  // A fresh physics world with every mission scene: a reused one would not play out the same way twice.
  engine.CreateObject("PhysicsWorld").AddComponent<physics::PhysicsWorld>();
  BuildSoundManager(engine);

  auto& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<ui::RectTransform>().Stretch();
  auto& controller = canvas.AddComponent<G>();
  FillController(controller, halloween);
  MissionBuild build{engine, canvas, controller, levels, halloween};

  BuildMissionHud(build);
  BuildMissionItemHud(build);
  BuildMissionBriefing(build);
  BuildMissionPause(build);
  BuildMissionRevive(build);
  BuildMissionEndDialogs(build);
  BuildMissionLoadingScreen(build);

  if (!halloween) controller.church = &BuildChurch(engine);
  controller.totalLevels.emplace_back();  // entry 0 is never played
  // Keeps each index in totalLevels equal to its level number: a table of four entries gives the
  // blank and levels 1 to 3. An empty table builds no level.
  for (std::size_t number = 1; number < levels.size(); ++number)
    controller.totalLevels.emplace_back(&scenes::BuildMissionLevel(build, static_cast<int>(number)));

  // Index 8 exists only from nine entries up; a shorter table skips the whole sniper setup.
  if (!halloween && levels.size() > kSniperPostLevel) {
    engine::GameObject* post = controller.totalLevels[kSniperPostLevel].get();
    if (engine::GameObject* player = post ? post->Find("MainFPS") : nullptr) {
      controller.FpsPlayer = player;
      controller.FpsCam = player->Find(shooter::FirstPersonPlayer::kCameraName);
    }
    if (engine::GameObject* ok =
            controller.objective_dailoug ? controller.objective_dailoug->Find("Ok_dailoug_pressed") : nullptr)
      if (auto* button = ok->GetComponent<ui::Button>())
        button->AddListener([ref = engine::Ref<G>(&controller), aimed = false]() mutable {
          // The same OK button serves other levels too, hence the level check. It comes before
          // `aimed` is set, so a press on another level does not use up the single run. `ref` is
          // tested first, since the controller may be gone by then.
          if (!ref || aimed || ref->selectedLevel_Prefs != kSniperPostLevel) return;
          aimed = true;
          ref->AimToDrum();
        });
  }
}

void BuildGamePlayScene(engine::Engine& engine) {
  BuildMissionSceneFrom(engine, false, scenes::NormalCampaignLevels());
}

// Flag and table must match: the flag alone decides the theme, the church and the sniper setup,
// whatever levels the table holds.
void BuildGamePlayHalloweenScene(engine::Engine& engine) {
  BuildMissionSceneFrom(engine, true, scenes::HalloweenCampaignLevels());
}
