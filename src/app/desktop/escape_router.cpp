#include "app/desktop/escape_router.h"

#include <algorithm>
#include <iterator>

#include "frontend/controls_panel.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/ui_action.h"

namespace app::desktop {
namespace {

constexpr MenuCloseButton kCloseButtons[] = {
    {"consent question", "No"},  // Escape declines: no consent is the answer that asks nothing of the player
    {"reward calendar", "buttonCloseWindow"},
    {"calendar reward", "buttonCloseReward"},
    {"coin bonus", "closeDailyBonus"},
    {"settings", "settingsDialoug(false)"},
    {"controls", "controlsPanel(false)"},
    {"rating", "closeRateUs"},
    {"rating thanks", "DismisThanksNote"},
    {"about", "aboutUsDialoug(false)"},
    {"energy refill", "closeEnergy"},
    {"energy: not enough coins", "closeGetsomeCoins"},
    {"energy: bars full", "closeEnergyFull"},
    {"store", "closeStore"},
    {"weapons", "closeWeaponSelection"},
    {"supplies, weapons: not enough cash", "onStoreClick(false)"},
    {"supplies result", "WarningDialogue(false)"},
    {"characters, level selections", "backButton"},
    {"character: buy question", "noButton"},
    {"character: bought", "okButton"},
    {"character: not enough coins", "OkButtonClicked(true)"},
    {"story", "closeGameStoryObject"},
    {"Halloween story", "closeGameStoryObjectHorror"},
    {"quit question", "quitNo"},
};

bool IsCloseButton(const engine::GameObject& o) {
  return std::any_of(std::begin(kCloseButtons), std::end(kCloseButtons),
                     [&](const MenuCloseButton& c) { return o.name() == c.button; });
}

bool IsWithin(const engine::GameObject& o, const engine::GameObject* ancestor) {
  for (const engine::GameObject* up = &o; up; up = up->parent())
    if (up == ancestor) return true;
  return false;
}

// A click at the button's centre reaches it: nothing is drawn over it and no dialog shields it.
bool Reachable(const ScreenLayout& layout, const LaidOutWidget& w) {
  if (w.kind != ui::WidgetKind::Button) return false;
  const ui::Button* button = w.object->GetComponent<ui::Button>();
  return button && layout.HitTest(w.rect.center()).button.get() == button;
}

}  // namespace

std::span<const MenuCloseButton> MenuCloseButtons() {
  return kCloseButtons;
}

EscapeRoute RouteMenuEscape(const ScreenLayout& layout, const engine::GameObject* main_panel) {
  const auto& widgets = layout.widgets();
  // A binding that waits for its key takes Escape as its cancel.
  for (const LaidOutWidget& w : widgets)
    if (const auto* controls = w.object ? ui::Enabled<ControlsPanel>(*w.object) : nullptr;
        controls && controls->waitingFor())
      return {EscapeRoute::Kind::PassToGame, nullptr};
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it)
    if (it->object && IsCloseButton(*it->object) && Reachable(layout, *it))
      return {EscapeRoute::Kind::Click, it->object->GetComponent<ui::Button>()};
  if (!main_panel) return {};
  // The bare main panel: its own buttons can be clicked, so no dialog or screen lies over it.
  for (const LaidOutWidget& w : widgets)
    if (w.object && IsWithin(*w.object, main_panel) && Reachable(layout, w))
      return {EscapeRoute::Kind::PassToGame, nullptr};
  return {};
}

void PostClick(engine::Engine& engine, const engine::Ref<ui::Button>& button) {
  ui::PostTap(engine, button.get());
}

}  // namespace app::desktop
