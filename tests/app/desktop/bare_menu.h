#pragma once

#include "menu_walk.h"

namespace desktop_testing {

// The main menu with nothing over it: past the splash and the loading cover, the first start's consent
// question answered No and the reward calendar closed.
inline void ReachBareMenu(MenuWindow& w) {
  ASSERT_TRUE(w.StepUntil([&] { return w.Find("settingsDialoug(true)") && !w.Find("loadingScreenObject"); },
                          200, 0.1));
  for (const char* dismiss : {"No", "buttonCloseWindow"}) {
    if (!w.Find(dismiss)) continue;
    w.ClickOn(dismiss);
    w.Step();
  }
  ASSERT_FALSE(w.Find("calendarTitle"));
}

}  // namespace desktop_testing
