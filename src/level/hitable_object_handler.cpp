/*
 * Runs a shooting range target from the shot to the end of the practice. OnShot passes each shot
 * to HitBoard, which sets a goal angle; Update swings the board towards it frame by frame, and
 * turnBack raises it again after a delay. The hit count lives on the mission controller, so the
 * targets share one total. The hit that fills the count first closes every target and then starts
 * tutorialComplete, which shows the next task, swaps the weapons and moves the player in timed
 * steps.
 */
#include "level/hitable_object_handler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "level/level_model.h"
#include "level/tutorial_handler.h"
#include "mission/gameplay_script_handler.h"
#include "platform/engine/engine.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/heading.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/shooter/weapon_manager.h"
#include "platform/store/profile_store.h"
#include "platform/ui/shown.h"
#include "platform/ui/widgets.h"

namespace {

constexpr double kDownSeconds = 1.5;
constexpr double kCompletionStepSeconds = 1.5;
// At this rate the 80 degrees of a fall take 80 / 400 = 0.2 seconds, so the board is down long
// before turnBack raises it.
constexpr float kFallDegreesPerSecond = 400.0f;
constexpr int kBaseTaskIcon = 3;

using ui::SetShown;

// Every target of the range: once it is complete, none counts again.
void CloseTheRange(engine::Engine& engine) {
  for (HitableObjectHandler* target : engine.FindObjectsOfType<HitableObjectHandler>(true)) {
    target->_isTuorialCompleted = true;
    if (auto* marker = target->GetComponent<shooter::MinimapMarker>()) marker->SwitchOff();
  }
  // The practice weapons still lying there leave play with it.
  for (tutorial_handler* weapon : engine.FindObjectsOfType<tutorial_handler>())
    weapon->gameObject().SetActive(false);
}

}  // namespace

void HitableObjectHandler::OnShot(const shooter::ShotHit&) {
  HitBoard();
}

void HitableObjectHandler::HitBoard() {
  auto* controller = Gameplay_Script_Handler::gsh.get();
  if (_isHitBoard || _isTuorialCompleted || !controller) return;
  // A range already complete counts no more hits (a shot of the same frame on another target).
  if (controller->tutorialTargetCount >= kHitsToComplete) return;
  // Set at once, so that another hit while the board is down returns at the guard above and cannot
  // count twice.
  _isHitBoard = true;
  PlayClip("down_anim");
  ShowUp(false);

  // Hits 1, 2 and 3 fill the bar to 1/3, 2/3 and 1.
  const int n = ++controller->tutorialTargetCount;
  ui::SetText(controller->tutorialCountText, "Targets " + std::to_string(n) + "/3");
  if (controller->fillerImageTutorial)
    controller->fillerImageTutorial->fillAmount =
        std::clamp(static_cast<float>(n) / static_cast<float>(kHitsToComplete), 0.0f, 1.0f);
  StartCoroutine(turnBack());
  if (n >= kHitsToComplete) {
    CloseTheRange(engine());
    StartCoroutine(tutorialComplete());
  }
}

engine::Routine HitableObjectHandler::turnBack() {
  co_await engine::WaitForSeconds(kDownSeconds);
  PlayClip("up_anim");
  _isHitBoard = false;
  // The flag is read after the wait: on the completing hit CloseTheRange has set it by then, so
  // the goal angle and the marker stay as they are.
  if (!_isTuorialCompleted) ShowUp(true);
}

engine::Routine HitableObjectHandler::tutorialComplete() {
  auto& profile = engine().profile();
  // Written before the first wait, so the stored value does not depend on this coroutine living
  // through the delays.
  profile.SetInt(tutorial_handler::kFirstPickKey, 0);
  if (auto* controller = Gameplay_Script_Handler::gsh.get())
    ui::SetText(controller->tutorialCountText, "Tutorial Completed!");
  co_await engine::WaitForSeconds(kCompletionStepSeconds);

  // Looked up again after each wait, because the controller may be gone by then and an old pointer
  // would dangle.
  auto* controller = Gameplay_Script_Handler::gsh.get();
  if (!controller) co_return;
  if (engine::GameObject* task = controller->LevelTaskDialogue.get()) {
    if (engine::GameObject* first = task->GetChild(0))
      if (auto* text = first->GetComponent<ui::Text>())
        text->text = "Some Enemies Entered Into Base Go Kill Them";
    if (engine::GameObject* icons = task->GetChild(1))
      if (engine::GameObject* base = icons->GetChild(kBaseTaskIcon)) base->SetActive(true);
  }
  SetShown(controller->LevelTaskDialogue, true);
  if (shooter::WeaponManager* weapons = controller->currentWeapons()) {
    // The slots are emptied before the knife is given; the other way round, the loop would take
    // the knife back if its slot lies in 0 to 6.
    for (int slot = 0; slot <= 6; ++slot)
      if (weapons->weapon(slot)) weapons->SetOwned(slot, false);
    weapons->SetOwned(shooter::kKnifeSlot, true);
    weapons->NextWeapon(1);
  }
  co_await engine::WaitForSeconds(kCompletionStepSeconds);

  controller = Gameplay_Script_Handler::gsh.get();
  // The cast gives null for no level or one of another kind; the player then stays put, but the
  // tutorial screens below are still hidden.
  if (auto* model = dynamic_cast<LevelModel*>(controller ? controller->currentLevel() : nullptr);
      model && model->player && model->playerPos2) {
    const engine::Transform& marker = model->playerPos2->transform();
    model->player->Teleport(marker.position());
    model->player->SetLook(shooter::HeadingOf(marker.forward()), 0.0f);
  }
  if (controller) {
    SetShown(controller->tutorialCanvas, false);
    SetShown(controller->tutorial, false);
  }
}

void HitableObjectHandler::PlayClip(const char* clip) {
  if (!animation) return;
  if (auto* clips = animation->GetComponent<ui::Animation>()) clips->Play(clip);
}

void HitableObjectHandler::ShowUp(bool up) {
  goal_pitch_ = up ? 0.0f : kDownDegrees;
  if (auto* marker = GetComponent<shooter::MinimapMarker>()) {
    // The minimap (and the bot) show only the targets standing up.
    if (up)
      marker->Show();
    else
      marker->Hide();
  }
}

void HitableObjectHandler::Update() {
  if (!board || pitch_ == goal_pitch_) return;
  const float step = kFallDegreesPerSecond * static_cast<float>(engine().time().deltaTime);
  // The step is held to the goal, so the pitch lands on it exactly and the equality test above
  // ends the motion. A 0.02 second frame moves 8 degrees, so a fall takes ten of them.
  pitch_ = goal_pitch_ < pitch_ ? std::max(goal_pitch_, pitch_ - step) : std::min(goal_pitch_, pitch_ + step);
  board->transform().localRotation = glm::quat(glm::vec3(glm::radians(pitch_), 0.0f, 0.0f));
}
