#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "profile/my_game_constants.h"
#include "scenes/menu_world.h"
#include "support/menu_steps.h"

namespace levels_testing {

using menu_testing::MenuWorld;

using menu_testing::OpenMenu;
using menu_testing::Stored;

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
