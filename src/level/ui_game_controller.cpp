/*
 * Swaps the landing read-out and its buttons for the info panel and back, and reloads the restart
 * scene on request.
 */
#include "level/ui_game_controller.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/ui/shown.h"
#include "platform/ui/widgets.h"

engine::Ref<UIGameController> UIGameController::runtime;

void UIGameController::Awake() {
  runtime = this;
}

void UIGameController::ShowInfoPanel(bool show) {
  ui::SetShown(EngineForceView, !show);
  ui::SetShown(RestartButton, !show);
  ui::SetShown(InfoButton, !show);
  ui::SetShown(InfoPanel, show);
}

void UIGameController::RestartGame() {
  // Looked up first, so a game without this scene logs the reason and stays where it is.
  if (!engine().scenes().Find(kRestartScene)) {
    engine().log().Write(std::string("UIGameController: no scene named \"") + kRestartScene +
                         "\" to restart; nothing loaded");
    return;
  }
  engine().LoadScene(kRestartScene);
}
