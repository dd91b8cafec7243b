/*
 * Runs the practice range's weapon pickups. A touch by the player strips the weapons owned so far,
 * grants the one matching this object's tag and hides the pickup. The profile value under
 * kFirstPickKey is shared between pickups: Start resets it, and the first pickup taken shows the
 * task dialogue and sets it to 1, so later ones skip the dialogue.
 */
#include "level/tutorial_handler.h"

#include <string_view>
#include <utility>

#include "mission/gameplay_script_handler.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/shooter/weapon_manager.h"
#include "platform/store/profile_store.h"
#include "platform/ui/shown.h"
#include "platform/ui/widgets.h"

namespace {

// The practice weapons' tags and their slots, tried in this order.
constexpr std::pair<std::string_view, int> kPracticeWeapons[] = {
    {"gun", 2}, {"ak47", 5}, {"shotgun", 3}, {"machine_gun", 4}};
constexpr double kSecondSetSeconds = 5.0;

}  // namespace

engine::Ref<tutorial_handler> tutorial_handler::Instance;

void tutorial_handler::Awake() {
  // The first handler to wake keeps the role; later ones leave Instance as it is.
  if (!Instance) Instance = this;
}

void tutorial_handler::Start() {
  // Each visit of the range is a first visit: "IS_FIRST_PICK" only lives from a pickup to the completion.
  engine().profile().SetInt(kFirstPickKey, 0);
}

void tutorial_handler::OnTriggerEnter(engine::Collider& other) {
  if (taken_ || other.gameObject().tag() != "Player") return;
  auto* controller = Gameplay_Script_Handler::gsh.get();
  if (!controller) return;
  taken_ = true;
  if (shooter::WeaponManager* weapons = controller->currentWeapons()) {
    // Slots 0 to 6 are cleared before the grant, so the player holds just the practice weapon;
    // doing it afterwards would take that away too. Slots without a weapon are skipped.
    for (int slot = 0; slot <= 6; ++slot)
      if (weapons->weapon(slot)) weapons->SetOwned(slot, false);
    // An object tagged "ak47" grants slot 5. A tag outside the table matches nothing and leaves
    // the cleared slots unowned.
    for (const auto& [tag, slot] : kPracticeWeapons)
      if (gameObject().tag() == tag) {
        weapons->SetOwned(slot, true);
        break;
      }
    ui::SetShown(controller->CrossHair, true);
    // Comes after the ownership changes, so the switch works from the new set of weapons.
    weapons->NextWeapon(1);
  } else {
    ui::SetShown(controller->CrossHair, true);
  }
  gameObject().SetActive(false);

  auto& profile = engine().profile();
  if (profile.GetInt(kFirstPickKey, 0) == 0) {
    if (engine::GameObject* task = controller->TutorialTaskDialogue.get())
      if (auto* text = task->GetComponentInChildren<ui::Text>(true))
        text->text = "Hit The Targets For Practice";
    ui::SetShown(controller->TutorialTaskDialogue, true);
    profile.SetInt(kFirstPickKey, 1);
  }
}

engine::Routine tutorial_handler::nextIteration() {
  if (pullDownBoards)
    if (auto* animation = pullDownBoards->GetComponent<ui::Animation>()) {
      // Enabled before Play, in case the boards' animation was left switched off.
      animation->SetEnabled(true);
      animation->Play();
    }
  co_await engine::WaitForSeconds(kSecondSetSeconds);
  engine().log().Write("Great Job Captain! Now Hit Some Dynamic Targets");
}
