#pragma once

#include <ostream>
#include <string>

#include "loadout/character_halloween_sel.h"
#include "loadout/character_screen.h"
#include "loadout/robot_selection_handler.h"
#include "profile/my_game_constants.h"
#include "scenes/menu_world.h"
#include "support/menu_steps.h"

namespace characters_testing {

using menu_testing::MenuWorld;
using menu_testing::OpenMenu;
using menu_testing::Stored;

// One campaign's character screen as the tests reach it.
struct Screen {
  const char* name;
  bool halloween;
  const char* object;  // the screen's panel
  // How the main menu opens it (Part of the menu's play buttons).
  void (Menus_Script_Handler::*open)();
  const char* levelSelection;

  CharacterScreen* Get() const {
    return halloween ? static_cast<CharacterScreen*>(CharacterHalloweenSel::chs.get())
                     : static_cast<CharacterScreen*>(RobotSelectionHandler::rsh.get());
  }
  const CharacterScreenTraits& traits() const {
    return halloween ? CharacterHalloweenSel::kTraits : RobotSelectionHandler::kTraits;
  }
};

inline const Screen kNormal{"Normal", false, "robotSelection", &Menus_Script_Handler::playButton_new,
                            "level_selection"};
inline const Screen kHalloween{"Halloween", true, "CharacterHalloweenSel",
                               &Menus_Script_Handler::playButton_newHalloween, "level_selectionHalloween"};

inline void PrintTo(const Screen& s, std::ostream* os) {
  *os << s.name;
}

inline std::string ScreenName(const ::testing::TestParamInfo<Screen>& info) {
  return info.param.name;
}

// Opens the screen from the main menu as its play button does.
inline CharacterScreen& OpenScreen(MenuWorld& game, const Screen& s) {
  (game.Menu()->*s.open)();
  game.Frames(1);
  return *s.Get();
}

// Marks the walkthrough as done so a test starts on the regular screen.
inline void SkipWalkthrough(MenuWorld& game, const Screen& s) {
  game.w.profile->SetInt(s.traits().firstVisitKey, 1);
}

inline bool Interactable(const engine::Ref<engine::GameObject>& button) {
  return button && button->GetComponent<ui::Button>()->interactable;
}

inline bool Pulsing(const engine::Ref<engine::GameObject>& button) {
  return button && button->GetComponent<ui::Animation>()->isPlaying();
}

}  // namespace characters_testing
