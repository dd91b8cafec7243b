/*
 * Replaces the crate with a spawned copy on the first shot, and lets the copy remove itself by its
 * own timer.
 */
#include "level/destructible.h"

#include "platform/engine/engine.h"
#include "platform/ui/shown.h"

void Destructible::OnShot(const shooter::ShotHit&) {
  DoTheMagic();
}

void Destructible::DoTheMagic() {
  if (broken_) return;
  broken_ = true;
  engine::Blueprint copy = destroyedVersion;
  copy.position = transform().localPosition;
  copy.euler = transform().localEulerAngles();
  if (copy.name.empty()) copy.name = gameObject().name() + "Broken";
  copy.components.push_back([](engine::GameObject& o) {
    if (!o.GetComponent<BrokenCrate>()) o.AddComponent<BrokenCrate>();
  });
  // Spawned under the crate's own parent because the position and angles copied above are local to
  // it.
  newBox = &engine().Spawn(copy, gameObject().parent());
  ui::SetShown(grenade, true);
  engine().Destroy(gameObject());
}

void BrokenCrate::Start() {
  StartCoroutine(destroyNewBox());
}

engine::Routine BrokenCrate::destroyNewBox() {
  co_await engine::WaitForSeconds(seconds);
  engine().Destroy(gameObject());
}
