#pragma once

#include <string>
#include <vector>

#include "level/destructible.h"
#include "level/hitable_object_handler.h"
#include "level/pickup_script.h"
#include "mission/mission_world.h"
#include "platform/shooter/heading.h"
#include "platform/ui/widgets.h"

namespace mission_testing {

// The item levels: 1 the practice range (a pistol, an AK47 and an untagged practice weapon, three targets,
// the base marker at (10, 0, 0) facing east), two health packs and two energy drinks; 2 the AK47 pickup; 3
// the shotgun pickup and a crate holding a grenade, 6 m ahead of the start.
inline std::vector<scenes::MissionLevelTable> ItemLevels() {
  std::vector<scenes::MissionLevelTable> levels(1);
  auto range = Yard(1, 2);
  range.world.ownedSlots = {1};
  scenes::PracticeRange r;
  r.weapons = {{"gun", {-6, 0, -16}}, {"ak47", {6, 0, -16}}, {"Untagged", {0, 0, -16}}};
  r.targets = {{{-4, 0, 10}, 180}, {{0, 0, 10}, 180}, {{4, 0, 10}, 180}};
  r.basePosition = {10, 0, 0};
  r.baseYaw = 90;
  range.range = r;
  range.pickupCounterFirst = true;
  range.pickups = {{scenes::PickupKind::Health, {-12, 0, -6}},
                   {scenes::PickupKind::Health, {-12, 0, 0}},
                   {scenes::PickupKind::EnergyDrink, {-12, 0, 6}},
                   {scenes::PickupKind::EnergyDrink, {12, 0, 6}},
                   {scenes::PickupKind::Gun, {12, 0, -6}}};
  levels.push_back(range);
  auto ak = Yard(2, 1);
  ak.pickups = {{scenes::PickupKind::Gun, {0, 0, -5}}};
  levels.push_back(ak);
  auto shotgun = Yard(3, 1);
  shotgun.world.playerYaw = 0;
  shotgun.pickups = {{scenes::PickupKind::Gun, {-8, 0, -8}}};
  shotgun.crates = {{{0, 0, -6}, 0, scenes::PickupKind::Grenade}};
  levels.push_back(shotgun);
  return levels;
}

// The mission world with the item levels in the normal campaign's scene.
class ItemWorld : public MissionWorld {
 public:
  ItemWorld() {
    w.engine.scenes().Register(2, "GamePlay",
                               [](engine::Engine& e) { BuildMissionSceneFrom(e, false, ItemLevels()); });
  }

  // The object of the current level named `name` (a pickup "HealthPickup[0]", "Crate[0]", "Target[1]").
  engine::GameObject* Item(const std::string& name) const {
    engine::GameObject& root = Level().gameObject();
    if (engine::GameObject* o = root.Find(name)) return o;
    return root.Find("PracticeRange/" + name);
  }
  // Walks the player into the item (the player's body enters its trigger).
  void WalkInto(const std::string& name) {
    engine::GameObject* item = Item(name);
    ASSERT_NE(item, nullptr) << name;
    Player().Teleport(item->transform().position());
    Frames(3);
  }
  void StepAway() {
    Player().Teleport({0, 0, -12});
    Frames(3);
  }
  // Sets the player's hit points (under a maximum of 100) by a hit from full health.
  void HurtTo(float hp) {
    shooter::DamageInfo hit;
    hit.amount = Player().hitPoints() - hp;
    if (hit.amount > 0) Player().ApplyDamage(hit);
  }
  float Fill(const engine::Ref<engine::GameObject>& counter) const {
    engine::GameObject* first = counter ? counter->GetChild(0) : nullptr;
    engine::GameObject* fill = first ? first->GetChild(0) : nullptr;
    return fill ? fill->GetComponent<ui::Image>()->fillAmount : -1.0f;
  }
  std::string TextIn(const engine::Ref<engine::GameObject>& o) const {
    auto* text = o ? o->GetComponentInChildren<ui::Text>(true) : nullptr;
    return text ? text->text : "<no text>";
  }
  // Turns the player to look at `point` and fires once with the weapon in hand.
  void ShootAt(const glm::vec3& point) {
    const engine::GameObject* eye = Player().gameObject().Find(shooter::FirstPersonPlayer::kCameraName);
    const glm::vec3 to = point - eye->transform().position();
    Player().SetLook(shooter::HeadingOf(to), shooter::ElevationOf(to));
    Frames(1);
    Player().GetComponent<shooter::PlayerInput>()->Pulse({.fire = true});
    Frames(2);
  }
  int CountNamed(const std::string& name) const {
    int count = 0;
    for (const auto& child : Level().gameObject().children()) count += child->name() == name;
    return count;
  }
  bool OwnsAnyOf0To6() const {
    for (int slot = 0; slot <= 6; ++slot)
      if (Weapons().owned(slot)) return true;
    return false;
  }
};

}  // namespace mission_testing
