/*
 * Runs the bomb site in two stages, each guarded by its own flag so that it happens once. The
 * player's entry starts BombHandler, a timed routine that hides the play buttons, plays two
 * animations on the chosen character, then restores the buttons and shows nextTrigger.
 * ShowBlastAnimation, called by triggerbomb, shows the blast and reports AllEnemiesKilled.
 */
#include "level/cut_scene_bomb_handler.h"

#include "level/selected_character.h"
#include "mission/gameplay_script_handler.h"
#include "platform/physics/colliders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/ui/shown.h"
#include "platform/ui/widgets.h"

namespace {

constexpr float kFadeSeconds = 0.25f;

void CrossFade(const engine::Ref<engine::GameObject>& model, const char* animation) {
  if (!model) return;
  if (auto* animator = model->GetComponent<ui::Animator>()) animator->CrossFade(animation, kFadeSeconds);
}

// The place is spent: its dot leaves the minimap, so nobody is sent there again.
void HideMarker(engine::GameObject& place) {
  if (auto* marker = place.GetComponent<shooter::MinimapMarker>()) {
    marker->SwitchOff();
    marker->Hide();
  }
}

}  // namespace

void CutSceneBombHandler::OnTriggerEnter(engine::Collider& other) {
  if (planted_ || other.gameObject().tag() != "Player") return;
  planted_ = true;
  StartCoroutine(BombHandler());
  // Only the look, the box and the first child are switched off; the object itself stays active
  // because BombHandler runs on it.
  if (auto* look = GetComponent<render::MeshRenderer>()) look->SetEnabled(false);
  if (auto* box = GetComponent<physics::BoxCollider>()) box->SetEnabled(false);
  if (engine::GameObject* first = gameObject().GetChild(0)) first->SetActive(false);
  HideMarker(gameObject());
}

engine::Routine CutSceneBombHandler::BombHandler() {
  if (Gameplay_Script_Handler::gsh) Gameplay_Script_Handler::gsh->hide_all_game_play_buttons();
  // An empty list gives an empty reference instead of an index into nothing. The later steps that
  // use the character test for this, and the waits still run, so the buttons come back after the
  // same time.
  Character = Level4Chars.empty()
                  ? ObjectRef()
                  : Level4Chars[SelectedCharacter(engine(), Level4Chars.size(), "CutSceneBombHandler")];
  ui::SetShown(Character, true);
  CrossFade(Character, kPlanting);
  co_await engine::WaitForSeconds(kPlantingSeconds);
  // The character is moved between the two animations, so planting plays where it stood and the
  // device is worked at DummyPosition.
  if (Character && DummyPosition) {
    Character->transform().SetPosition(DummyPosition->transform().position());
    Character->transform().SetRotation(DummyPosition->transform().rotation());
  }
  CrossFade(Character, kUsingDevice);
  co_await engine::WaitForSeconds(kDeviceSeconds);
  ui::SetShown(Character, false);
  if (Gameplay_Script_Handler::gsh) Gameplay_Script_Handler::gsh->show_all_game_play_buttons();
  ui::SetShown(nextTrigger, true);
}

void CutSceneBombHandler::ShowBlastAnimation() {
  // The detonator reports each collider that enters, so without this flag the mission would be
  // completed again on every entry.
  if (blasted_) return;
  blasted_ = true;
  ui::SetShown(MainCamBlast, true);
  ui::SetShown(ParticlesBlast, true);
  if (nextTrigger) HideMarker(*nextTrigger);
  if (Gameplay_Script_Handler::gsh) Gameplay_Script_Handler::gsh->AllEnemiesKilled();
}

void triggerbomb::OnTriggerEnter(engine::Collider&) {
  if (handler) handler->ShowBlastAnimation();
}
