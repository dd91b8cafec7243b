#pragma once

#include <string_view>

#include "platform/adsdk/network_settings.h"
#include "scenes/menu_world.h"

namespace menu_testing {

// Loads the real main menu on the profile as the test prepared it and runs its first frame.
inline void OpenMenu(MenuWorld& game) {
  game.w.engine.LoadScene("MainMenu");
  game.Frames(1);
}

// An integer the profile holds under `key`, or -1 when there is none.
inline int Stored(const MenuWorld& game, std::string_view key) {
  return game.w.profile->GetInt(key, -1);
}

// The quick test network whose simulated player answers every full-screen ad with `answer`.
inline adsdk::NetworkSettings Answering(adsdk::AnswerMode answer) {
  adsdk::NetworkSettings s = MenuWorld::QuickAds();
  s.answer = answer;
  return s;
}

}  // namespace menu_testing
