#include "app/desktop/hud_view.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/weapon_manager.h"

namespace app::desktop {
namespace {

constexpr const char* kPlayerTag = "Player";
constexpr std::string_view kCrosshairName = "CrossHair";
// Walking faster than this widens the spread; firing opens the crosshair by the weapon's kick for a moment.
constexpr float kMovingSpeed = 0.2f;
constexpr double kFireBloomSeconds = 0.3;

engine::GameObject* FindTagged(const engine::Engine& engine, std::string_view tag) {
  const auto search = [&](const auto& self, engine::GameObject& o) -> engine::GameObject* {
    if (!o.activeSelf()) return nullptr;
    if (o.CompareTag(tag)) return &o;
    for (const auto& child : o.children())
      if (engine::GameObject* found = self(self, *child)) return found;
    return nullptr;
  };
  for (engine::GameObject* root : engine.roots())
    if (engine::GameObject* found = search(search, *root)) return found;
  return nullptr;
}

// Whether the scene's crosshair object is shown; true when there is none (a scene whose HUD is the window's
// alone). Hidden objects count: a hidden crosshair is not a missing one.
bool CrosshairShown(const engine::Engine& engine) {
  const auto search = [&](const auto& self, engine::GameObject& o) -> engine::GameObject* {
    if (o.name() == kCrosshairName) return &o;
    for (const auto& child : o.children())
      if (engine::GameObject* found = self(self, *child)) return found;
    return nullptr;
  };
  for (engine::GameObject* root : engine.roots())
    if (engine::GameObject* found = search(search, *root)) return found->activeInHierarchy();
  return true;
}

bool IsWithin(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o == &ancestor) return true;
  return false;
}

double Since(double now, double then) {
  return then < 0 || !std::isfinite(then) ? HudView::kNever : std::max(now - then, 0.0);
}

// The side the damage came from, seen from the view: the opposite of the shot's travel, on the level.
float BearingOf(const glm::vec3& travel, const engine::Transform& view) {
  const glm::vec3 from = -travel;
  const float ahead = glm::dot(from, view.forward());
  const float right = glm::dot(from, view.right());
  if (std::abs(ahead) + std::abs(right) < 1e-6f) return 0;
  return glm::degrees(std::atan2(right, ahead));
}

}  // namespace

HudView ReadHud(const engine::Engine& engine) {
  HudView hud;
  ReadHud(engine, ScreenLayout::Build(engine), hud);
  return hud;
}

void ReadHud(const engine::Engine& engine, const ScreenLayout& layout, HudView& hud) {
  std::vector<MinimapBlip> blips = std::move(hud.minimap.blips);
  hud = HudView{};
  hud.minimap.blips = std::move(blips);
  hud.minimap.blips.clear();
  engine::GameObject* player = FindTagged(engine, kPlayerTag);
  if (!player) return;
  hud.shown = true;
  hud.crosshair = CrosshairShown(engine);
  ReadMinimap(engine, *player, layout, hud.minimap);
  const double now = engine.time().time;
  const render::Camera* camera = render::Camera::Active(engine);
  if (camera) {
    hud.fieldOfView = camera->fieldOfView;
    hud.firstPerson = IsWithin(camera->gameObject(), *player);
    // Seen through another camera (the drop, the landing, the blast) the player's marks give way to the
    // scene's own controls.
    if (!hud.firstPerson) {
      hud.shown = false;
      return;
    }
  }
  const engine::Transform& view = camera ? camera->transform() : player->transform();

  bool moving = false;
  if (const auto* body = player->GetComponent<shooter::FirstPersonPlayer>()) {
    hud.hitPoints = body->hitPoints();
    hud.maxHitPoints = body->maxHitPoints();
    hud.fade = body->fade();
    hud.sinceDamage = Since(now, body->lastDamageTime());
    hud.damageBearingDegrees = BearingOf(body->lastDamageDirection(), view);
    moving = std::hypot(body->velocity().x, body->velocity().z) > kMovingSpeed;
  }

  if (const auto* weapons = player->GetComponent<shooter::WeaponManager>()) {
    hud.sinceShot = Since(now, weapons->lastShot().time);
    hud.sinceHit = Since(now, weapons->lastHitTime());
    hud.sinceKill = Since(now, weapons->lastKillTime());
    for (const shooter::Weapon& w : weapons->weapons()) {
      if (w.tuning.slot != weapons->currentSlot() || !w.holdable()) continue;
      hud.armed = true;
      hud.weaponName = w.tuning.name;
      hud.melee = w.tuning.melee;
      hud.clip = w.clip;
      hud.spare = w.spare;
      hud.reloading = weapons->reloading();
      const double bloom = std::max(0.0, 1.0 - hud.sinceShot / kFireBloomSeconds);
      hud.spreadDegrees = w.tuning.spreadDegrees + (moving ? w.tuning.moveSpreadDegrees : 0.0f) +
                          static_cast<float>(bloom) * w.tuning.recoilDegrees;
    }
  }
}

}  // namespace app::desktop
