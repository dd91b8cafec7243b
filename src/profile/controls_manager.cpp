/*
 * Keeps the stored display settings and the engine's quality settings in step, in both directions.
 * Change pushes new settings out and saves them, while LateUpdate takes in and saves what was
 * changed directly on the quality settings. Awake registers the instance that the static functions
 * look up.
 */
#include "profile/controls_manager.h"

#include "platform/engine/engine.h"

engine::Ref<ControlsManager> ControlsManager::_instance;

ControlsManager& ControlsManager::Ensure(engine::Engine& engine) {
  if (!_instance) _instance = &engine.CreateObject("ControlsManager").AddComponent<ControlsManager>();
  return *_instance;
}

ControlsSettings ControlsManager::Current(engine::Engine& engine) {
  // An instance that belongs to another engine is passed over, and the settings come from the
  // given engine's profile.
  if (_instance && &_instance->engine() == &engine) return _instance->settings();
  return ControlsSettings::Load(engine.profile(), engine.log());
}

void ControlsManager::Awake() {
  _instance = this;
  engine().DontDestroyOnLoad(gameObject());
  settings_ = ControlsSettings::Load(engine().profile(), engine().log());
  // A window that is full screen before the menu first opens was asked to be (--fullscreen, or F11 during
  // the splash): it stays so.
  settings_.fullScreen = settings_.fullScreen || engine().quality().fullScreen;
  ApplyDisplay();
}

void ControlsManager::LateUpdate() {
  const engine::QualitySettings& quality = engine().quality();
  // Any positive count reads as on, so a count of 2 matches a stored true and causes no save.
  const bool vsync = quality.vSyncCount > 0;
  if (quality.fullScreen == settings_.fullScreen && vsync == settings_.vsync) return;
  settings_.fullScreen = quality.fullScreen;
  settings_.vsync = vsync;
  settings_.Save(engine().profile());
}

void ControlsManager::Change(const ControlsSettings& changed) {
  settings_ = changed;
  ApplyDisplay();
  settings_.Save(engine().profile());
}

void ControlsManager::ApplyDisplay() {
  engine::QualitySettings& quality = engine().quality();
  quality.fullScreen = settings_.fullScreen;
  quality.vSyncCount = settings_.vsync ? 1 : 0;
}
