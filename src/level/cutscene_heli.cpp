/*
 * Picks the sitting and jumping models on waking, then waits for OKObjective to start the timed
 * HeliScene. The scene swaps one model for the other and shows the landing 3 + 2 + 1.6 = 6.6
 * seconds after the OK.
 */
#include "level/cutscene_heli.h"

#include "level/selected_character.h"
#include "platform/ui/shown.h"
#include "platform/ui/widgets.h"

namespace {

constexpr float kDoorFadeSeconds = 0.3f;

// The index is chosen from the size of the sitting list alone, so a shorter jumping list is
// possible and yields an empty reference here.
engine::Ref<engine::GameObject> Entry(const std::vector<engine::Ref<engine::GameObject>>& models,
                                      std::size_t index) {
  return index < models.size() ? models[index] : engine::Ref<engine::GameObject>();
}

}  // namespace

void CuTsceneHeli::Awake() {
  const std::size_t chosen = SelectedCharacter(engine(), CutsceneSittingHeli.size(), "CuTsceneHeli");
  characternumb = static_cast<int>(chosen);
  ui::SetShown(Entry(CutsceneSittingHeli, chosen), true);
  DummySittingCommando = Entry(CutsceneSittingHeli, chosen);
  DummyDroppingCommando = Entry(CutsceneJumpingHeli, chosen);
}

void CuTsceneHeli::OnEnable() {
  ui::SetShown(SecondaryDialogue, true);
}

void CuTsceneHeli::OKObjective() {
  ui::SetShown(SecondaryDialogue, false);
  // The dialog closes on every OK, but a second one must not start a second scene.
  if (scene_started_) return;
  scene_started_ = true;
  StartCoroutine(HeliScene());
}

void CuTsceneHeli::EnableSkipLandingButton() {
  ui::SetShown(SkipLandingButton, true);
}

engine::Routine CuTsceneHeli::HeliScene() {
  co_await engine::WaitForSeconds(kDoorOpensAfterSeconds);
  if (HelicopterDoor)
    if (auto* door = HelicopterDoor->GetComponent<ui::Animator>())
      door->CrossFade(kDoorAnimation, kDoorFadeSeconds);
  co_await engine::WaitForSeconds(kJumpAfterDoorSeconds);
  ui::SetShown(DummySittingCommando, false);
  ui::SetShown(DummyDroppingCommando, true);
  co_await engine::WaitForSeconds(kLandingAfterJumpSeconds);
  ui::SetShown(LandingObject, true);
  EnableSkipLandingButton();
  // Comes last because it switches off the object this routine runs on.
  gameObject().SetActive(false);
}
