#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/ui/color.h"
#include "platform/ui/widgets.h"
#include "profile/click_sound.h"
#include "scenes/ui_builders.h"

// The look shared by the screens of a mission: the campaign's colours and the makers of its dialogs.
namespace mission_ui {

// The colours of a campaign's mission screens: military green and gold for the normal campaign, orange
// and purple for Halloween.
struct Theme {
  ui::Color accent;    // titles, counters, highlights
  ui::Color dialog;    // opaque dialog boxes
  ui::Color backdrop;  // the opaque loading screen
  ui::Color overlay;   // translucent touch areas and the mini map
  ui::Color warning;   // the failure title
};

inline constexpr Theme kMilitaryTheme{
    .accent = scene_ui::kGold,
    .dialog = {0.15f, 0.2f, 0.13f, 1.0f},
    .backdrop = {0.07f, 0.1f, 0.06f, 1.0f},
    .overlay = {0.1f, 0.14f, 0.09f, 0.35f},
    .warning = {0.9f, 0.28f, 0.2f, 1.0f},
};

inline constexpr Theme kHalloweenTheme{
    .accent = {1.0f, 0.55f, 0.1f, 1.0f},
    .dialog = {0.2f, 0.1f, 0.26f, 1.0f},
    .backdrop = {0.1f, 0.04f, 0.14f, 1.0f},
    .overlay = {0.18f, 0.08f, 0.24f, 0.35f},
    .warning = {0.95f, 0.3f, 0.15f, 1.0f},
};

inline const Theme& ThemeOf(bool halloween) {
  return halloween ? kHalloweenTheme : kMilitaryTheme;
}

// A hidden dialog box in the campaign's colour: opaque and modal, so the play under it can neither be seen
// through nor pressed.
inline engine::GameObject& MakeMissionDialog(engine::GameObject& parent, std::string name, const Theme& theme,
                                             float width, float height) {
  ui::Panel& panel = scene_ui::MakeDialog(parent, std::move(name));
  panel.color = theme.dialog;
  scene_ui::Layout(panel).Centre(0.5f, 0.5f, width, height);
  panel.gameObject().SetActive(false);
  return panel.gameObject();
}

// A click that hides `object` (a dialog's own close button, for a dialog no controller operation closes).
inline std::function<void()> HideOnClick(engine::GameObject& object) {
  engine::Ref<engine::GameObject> ref(&object);
  return [ref] {
    PlayClickSound();
    if (ref) ref->SetActive(false);
  };
}

// Moves `object` to the end of its parent's children, so that it is drawn over every sibling built before
// it (a dialog that can open over screens built later).
inline void RaiseToTop(engine::GameObject& object) {
  engine::GameObject* parent = object.parent();
  if (!parent) return;
  object.SetParent(nullptr);
  object.SetParent(parent);
}

}  // namespace mission_ui
