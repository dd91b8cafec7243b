#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "profile/my_game_constants.h"
#include "scenes/menu_world.h"

namespace levels_testing {

using menu_testing::MenuWorld;

inline int Stored(const MenuWorld& game, std::string_view key) {
  return game.w.profile->GetInt(key, -1);
}

// Loads the real main menu on the profile as the test prepared it and runs its first frame.
inline void OpenMenu(MenuWorld& game) {
  game.w.engine.LoadScene("MainMenu");
  game.Frames(1);
}

// Goes from the menu to a campaign's level selection the way a character screen's Select does.
inline void OpenLevelSelection(MenuWorld& game, bool halloween) {
  MyGameConstants::HalloweenMode = halloween;
  game.Menu()->playButton();
  game.Wait(1.2);
}

// Position of the first log line equal to `line`, or -1.
inline long LogIndex(const MenuWorld& game, const std::string& line) {
  const std::vector<std::string> all = game.w.log.All();
  const auto it = std::find(all.begin(), all.end(), line);
  return it == all.end() ? -1 : static_cast<long>(it - all.begin());
}

}  // namespace levels_testing
