#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace ui {
class Text;
}

// The landing's small info panel: the engine-force read-out and its buttons give way to the info panel
// while it is open.
class UIGameController : public engine::Behaviour {
 public:
  static constexpr const char* kRestartScene = "Main";

  engine::Ref<ui::Text> EngineForceView;
  engine::Ref<engine::GameObject> RestartButton;
  engine::Ref<engine::GameObject> InfoButton;
  engine::Ref<engine::GameObject> InfoPanel;
  // The last panel to wake.
  static engine::Ref<UIGameController> runtime;

  void Awake() override;
  void ShowInfoPanel(bool show);
  void ShowInfo() { ShowInfoPanel(true); }
  void HideInfo() { ShowInfoPanel(false); }
  // Loads the scene "Main" when the game has one.
  void RestartGame();
};
