#pragma once

#include <span>
#include <string_view>

#include "app/desktop/screen_layout.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace app::desktop {

// A dialog or screen of the main menu and the button that closes it or goes back from it.
struct MenuCloseButton {
  std::string_view screen;
  std::string_view button;  // its object name
};

// Every close and back button of the menu's dialogs and screens.
std::span<const MenuCloseButton> MenuCloseButtons();

// What Escape does over the main menu in the window. A phone's back key asks the menu for an interstitial
// on every screen; a PC player expects Escape to close what is on top, so Escape does what the topmost
// dialog's or screen's own close or back button does, and only the bare main panel gets the back key.
struct EscapeRoute {
  enum class Kind {
    Click,       // click `button`, as the player would
    PassToGame,  // the game gets the key: the back key of the bare main panel, or a key binding's cancel
    Nothing,     // something without a way out of its own is on top (the loading cover, a passing notice)
  };
  Kind kind = Kind::Nothing;
  engine::Ref<ui::Button> button;
};

// Decides from the menu's interface as last drawn; `main_panel` is the menu's main panel. The close button
// must be one the player could click now: the topmost one a click at its centre reaches.
EscapeRoute RouteMenuEscape(const ScreenLayout& layout, const engine::GameObject* main_panel);

// Clicks `button` in the next frame's input step, exactly as a press and release of the mouse on it would.
void PostClick(engine::Engine& engine, const engine::Ref<ui::Button>& button);

}  // namespace app::desktop
