/*
 * Checks which control a point on the canvas reaches and how far a list's content may move. Hit
 * builds a new layout for every query, so a change to the screen counts at once, without a frame
 * in between; only the test with a destroyed object keeps an old layout. The list tests follow the
 * left edge of the content, which is at 100 when unscrolled.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/desktop/screen_layout.h"
#include "small_screen.h"
#include "support/test_world.h"

namespace app::desktop {
namespace {

using desktop_testing::SmallScreen;

struct LayoutFixture : ::testing::Test {
  LayoutFixture() {
    w.engine.scenes().Register(0, "Small", [this](engine::Engine& e) { screen.Build(e); });
    w.engine.LoadScene(0);
    w.Frames(1);
  }

  // What a click at `p` reaches: the control's object name, "blocked", or "" for nothing.
  std::string Hit(glm::vec2 p) const {
    const PointerTarget t = ScreenLayout::Build(w.engine).HitTest(p);
    if (t.button) return t.button->gameObject().name();
    if (t.slider) return t.slider->gameObject().name();
    return t.blocked ? "blocked" : "";
  }

  float ContentX() const { return screen.levels->content->GetComponent<ui::RectTransform>()->canvasRect().x; }

  // Declared before the world, so it still exists while the world is torn down.
  SmallScreen screen;
  testing_support::TestWorld w;
};

struct HitCase {
  const char* what;
  bool dialog_open;
  glm::vec2 point;
  const char* reaches;
};
const HitCase kHitCases[] = {
    {"a text over a button lets the click through to it", false, {150, 130}, "play"},
    {"a picture inside a button belongs to the button", false, {420, 120}, "shop"},
    {"a picture with no control stops the click", false, {800, 130}, "blocked"},
    {"a clear panel over everything catches nothing", false, {650, 400}, ""},
    {"a slider takes the click", false, {750, 315}, "volume"},
    {"a list item in view is reached", false, {150, 550}, "level[0]"},
    {"a list item scrolled out of view is not", false, {450, 550}, ""},
    {"an open dialog shields the button under it", true, {150, 130}, "blocked"},
    {"a button on the open dialog is reached", true, {450, 320}, "ok"},
    {"outside the dialog the screen is reached", true, {750, 315}, "volume"},
};

TEST_F(LayoutFixture, AClickReachesTheTopmostControlUnlessAPanelOrPictureIsOverIt) {
  for (const HitCase& c : kHitCases) {
    SCOPED_TRACE(c.what);
    screen.dialog->SetActive(c.dialog_open);
    EXPECT_EQ(Hit(c.point), c.reaches);
  }
}

TEST_F(LayoutFixture, ADisabledButtonIsNoControlAndAHiddenObjectIsNotThere) {
  screen.play->SetEnabled(false);
  EXPECT_EQ(Hit({150, 130}), "");
  // Enabled again first, so that the second check depends on the hidden object alone. Both expect
  // nothing rather than "blocked": neither button may shield what is under it.
  screen.play->SetEnabled(true);
  screen.play->gameObject().SetActive(false);
  EXPECT_EQ(Hit({150, 130}), "");
}

TEST_F(LayoutFixture, ADestroyedObjectIsSkippedByALayoutBuiltBeforeIt) {
  const ScreenLayout layout = ScreenLayout::Build(w.engine);
  w.engine.Destroy(screen.play->gameObject());
  w.Frames(1);
  // The old layout still has an entry for the button, which must neither be returned nor count as
  // a picture in the way.
  const PointerTarget t = layout.HitTest({150, 130});
  EXPECT_FALSE(t.button);
  EXPECT_FALSE(t.blocked);
}

TEST_F(LayoutFixture, ScrollingMovesTheListContentNoFurtherThanItsEnds) {
  // Five items of 100 in a view of 300: the content can move 200 to the left and no further.
  struct Step {
    float pixels;
    float content_x;
  };
  // Each step starts where the last one ended, and positive pixels move the content left: 100 - 60
  // = 40, 40 - 100 = -60, then -560 is held at -100. Going back, -70 + 1000 is held at 100.
  const Step steps[] = {{60, 40}, {100, -60}, {500, -100}, {-30, -70}, {-1000, 100}, {-10, 100}};
  for (const Step& s : steps) {
    ScrollBy(*screen.levels, s.pixels);
    EXPECT_FLOAT_EQ(ContentX(), s.content_x) << "after scrolling " << s.pixels;
  }
  EXPECT_EQ(screen.levels->scroll, 0);
  // The item scrolled into view can now be clicked, the one scrolled out cannot.
  ScrollBy(*screen.levels, 200);
  // With the content at -100, level[4] covers 300 to 400 and level[2] covers 100 to 200.
  EXPECT_EQ(Hit({350, 550}), "level[4]");
  EXPECT_EQ(Hit({150, 550}), "level[2]");
}

TEST_F(LayoutFixture, AListWhoseContentFitsDoesNotScroll) {
  // Three items of 100 are left, which just fill the view of 300.
  for (int i = 3; i < 5; ++i) screen.levels->content->GetChild(static_cast<std::size_t>(i))->SetActive(false);
  ScrollBy(*screen.levels, 100);
  EXPECT_FLOAT_EQ(ContentX(), 100);
}

TEST_F(LayoutFixture, AListScrolledPastItsEndBySnappingOnlyScrollsBackTowardsIt) {
  // SnapTo centres the first item, which leaves the content starting inside the view.
  screen.levels->SnapTo(*screen.levels->content->GetChild(0));
  // The view's middle is 250 and the item's is 50 into the content, so the content now starts at
  // 200, outside its normal range. Scrolling must not push it further out, nor pull it back to 100
  // in one jump.
  const float snapped = ContentX();
  ASSERT_GT(snapped, 100);
  ScrollBy(*screen.levels, -50);
  EXPECT_FLOAT_EQ(ContentX(), snapped);
  ScrollBy(*screen.levels, 50);
  EXPECT_FLOAT_EQ(ContentX(), snapped - 50);
}

TEST_F(LayoutFixture, ScrollingAnItemIntoViewMovesTheListTheLeastAndNoFurtherThanItsEnds) {
  // Five items of 100 in a view of 300 starting at 100; the content starts at 100 too.
  struct Step {
    int item;
    float content_x;
  };
  // The steps build on each other. Item 2 ends at 400, the view's right edge, so nothing moves;
  // item 3 ends at 500 and needs 100 to the left. From -100, item 1 starts at 0 and needs 100 to
  // the right.
  const Step steps[] = {{2, 100}, {3, 0}, {4, -100}, {1, 0}, {0, 100}, {4, -100}};
  for (const Step& s : steps) {
    ui::ScrollIntoView(*screen.levels, *screen.levels->content->GetChild(static_cast<std::size_t>(s.item)));
    EXPECT_FLOAT_EQ(ContentX(), s.content_x) << "level[" << s.item << "] into view";
  }
}

TEST_F(LayoutFixture, AListWhoseContentFitsKeepsItWhereItStartsWhenAnItemIsScrolledIntoView) {
  for (int i = 3; i < 5; ++i) screen.levels->content->GetChild(static_cast<std::size_t>(i))->SetActive(false);
  // Centring the last item moves the content out of place; bringing it into view puts it back.
  screen.levels->SnapTo(*screen.levels->content->GetChild(2));
  ASSERT_NE(ContentX(), 100);
  // Centred, the item is already in full view with the content at 0, so the least move would be
  // none; it is the limit on the content's range that brings it back to 100.
  ui::ScrollIntoView(*screen.levels, *screen.levels->content->GetChild(2));
  EXPECT_FLOAT_EQ(ContentX(), 100);
  EXPECT_FLOAT_EQ(screen.levels->scroll, 0);
}

}  // namespace
}  // namespace app::desktop
