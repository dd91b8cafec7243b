/*
 * Runs CutControls on a small scene whose dialog is moved to a different place for each case, and
 * compares the names of the controls it reports. Each case builds its own world, loads the scene,
 * opens and places the dialog, then steps one more frame before the layout is read. The names are
 * compared as a list, so their order counts too.
 */
#include "layering_checks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "small_screen.h"
#include "support/test_world.h"

namespace desktop_testing::layering {
namespace {

// The small screen with its dialog open as a modal dialog, placed as a case says.
struct CutCase {
  const char* what;
  ui::Rect dialog;
  bool opaque_panel_over_the_screen;  // the clear full-screen panel made opaque: the screen is hidden
  std::vector<std::string> cut;
};
// The first and third dialogs share their right edge at 650 (50 + 600 and 150 + 500) and their
// bottom at 350, so moving the left edge from 50 to 150 is what cuts "play". The last case repeats
// that rect behind an opaque panel.
const CutCase kCutCases[] = {
    {"a dialog holding the buttons under it wholly cuts none", {50, 50, 600, 300}, false, {}},
    {"a dialog clear of a control cuts none", {50, 200, 600, 280}, false, {}},
    {"a dialog whose edge crosses a button cuts it", {150, 50, 500, 300}, false, {"play"}},
    {"a dialog edge over a slider cuts it", {50, 50, 800, 260}, false, {"volume"}},
    {"a control hidden behind an opaque panel is not cut", {150, 50, 500, 300}, true, {}},
};

TEST(LayeringChecks, ADialogCutsTheControlsItsEdgeCrossesOnTheScreenUnderIt) {
  for (const CutCase& c : kCutCases) {
    SCOPED_TRACE(c.what);
    SmallScreen screen;
    testing_support::TestWorld w;
    w.engine.scenes().Register(0, "Small", [&](engine::Engine& e) { screen.Build(e); });
    w.engine.LoadScene(0);
    w.Frames(1);
    screen.dialog->SetActive(true);
    // CutControls takes only enabled modal panels for dialogs; without this flag each case would
    // report no cuts.
    screen.dialog->GetComponent<ui::Panel>()->modal = true;
    screen.dialog->GetComponent<ui::RectTransform>()->Place(c.dialog.x, c.dialog.y, c.dialog.w, c.dialog.h);
    if (c.opaque_panel_over_the_screen)
      screen.dialog->parent()->Find("ghost")->GetComponent<ui::Panel>()->color = {0, 0, 0, 1};
    w.Frames(1);

    std::vector<std::string> cut;
    for (const Cut& found : CutControls(ScreenLayout::Build(w.engine))) cut.push_back(found.control);
    EXPECT_EQ(cut, c.cut);
  }
}

}  // namespace
}  // namespace desktop_testing::layering
