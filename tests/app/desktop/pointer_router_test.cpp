/*
 * Feeds presses, moves, releases and wheel turns to a PointerRouter over one small screen and
 * checks how its controls respond. Input has no effect at the time of the call: it waits for the
 * next w.Frames(1), in which buttons add to clicks and the slider adds to slides. Each test
 * therefore sends input, runs a frame and then compares. The layout is built once, in the
 * fixture's constructor, after a first frame has run.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/pointer_router.h"
#include "small_screen.h"
#include "support/test_world.h"

namespace app::desktop {
namespace {

using desktop_testing::SmallScreen;
using Names = std::vector<std::string>;

struct RouterFixture : ::testing::Test {
  RouterFixture() {
    screen.clicks = &clicks;
    screen.slides = &slides;
    w.engine.scenes().Register(0, "Small", [this](engine::Engine& e) { screen.Build(e); });
    w.engine.LoadScene(0);
    w.Frames(1);
    Relayout();
  }

  void Relayout() {
    layout = ScreenLayout::Build(w.engine);
    router.SetLayout(&layout);
  }

  // Declared before the world: components write into them until the world's teardown.
  Names clicks;
  std::vector<float> slides;
  SmallScreen screen;
  testing_support::TestWorld w;
  ScreenLayout layout;
  // Declared last: it is built from the world's engine and keeps the address of layout, so it has
  // to go before either of them does.
  PointerRouter router{w.engine};
};

TEST_F(RouterFixture, APressAndReleaseOnAButtonClicksItInTheNextFramesInputStep) {
  router.Press({150, 130});
  router.Release({160, 140});
  EXPECT_EQ(clicks, Names{}) << "a click runs in a frame, not inside the window's event handling";
  w.Frames(1);
  EXPECT_EQ(clicks, Names{"play"});
  w.Frames(1);
  EXPECT_EQ(clicks, Names{"play"});
}

TEST_F(RouterFixture, AClickNeedsThePressAndReleaseOnTheSameButton) {
  struct Case {
    const char* what;
    glm::vec2 press, release;
  };
  const Case cases[] = {
      {"slid off onto another button", {150, 130}, {450, 130}},
      {"slid off onto nothing", {150, 130}, {650, 450}},
      {"pressed on nothing, released on a button", {650, 450}, {150, 130}},
  };
  // The cases share one router, so a press left over from one of them would show up as a click in
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    router.Press(c.press);
    router.Release(c.release);
    w.Frames(1);
    EXPECT_EQ(clicks, Names{});
  }
}

TEST_F(RouterFixture, ANonInteractableButtonSwallowsTheClickWithoutActing) {
  // The layout already exists here, so the flag has to be read from the button itself when the
  // click is handled.
  screen.play->interactable = false;
  router.Press({150, 130});
  router.Release({150, 130});
  w.Frames(1);
  EXPECT_EQ(clicks, Names{});
}

TEST_F(RouterFixture, AButtonHiddenBeforeTheFrameRunsIsNotClicked) {
  router.Press({150, 130});
  router.Release({150, 130});
  // The click is already waiting at this point; the button's state has to be checked again when
  // the frame runs.
  screen.play->gameObject().SetActive(false);
  w.Frames(1);
  EXPECT_EQ(clicks, Names{});
}

TEST_F(RouterFixture, DraggingASliderSetsItsValueUnderThePointerOncePerFrame) {
  router.Press({775, 315});  // a quarter along
  router.Move({850, 300});
  router.Move({925, 330});  // three quarters
  // The track runs from 700 to 1000. Of the values before Flush only the last is kept, (925 - 700)
  // / 300 = 0.75; the input after it gives a second value, held at 1.
  router.Flush();
  router.Move({2000, 315});  // beyond the end
  router.Release({2000, 315});
  EXPECT_EQ(slides, std::vector<float>{}) << "the value changes in the frame";
  w.Frames(1);
  EXPECT_EQ(slides, (std::vector<float>{0.75f, 1.0f}));
  EXPECT_FLOAT_EQ(screen.volume->value(), 1.0f);
  router.Move({700, 315});
  w.Frames(1);
  EXPECT_FLOAT_EQ(screen.volume->value(), 1.0f) << "moving after the release drags nothing";
}

TEST_F(RouterFixture, ANonInteractableSliderDoesNotMove) {
  screen.volume->interactable = false;
  router.Press({775, 315});
  router.Release({775, 315});
  w.Frames(1);
  EXPECT_FLOAT_EQ(screen.volume->value(), 0.5f);
}

TEST_F(RouterFixture, TheWheelScrollsTheListUnderThePointerInTheNextFrame) {
  const auto content_x = [&] {
    return screen.levels->content->GetComponent<ui::RectTransform>()->canvasRect().x;
  };
  router.Wheel({150, 550}, 1);
  EXPECT_FLOAT_EQ(content_x(), 100);
  w.Frames(1);
  EXPECT_FLOAT_EQ(content_x(), 100 - PointerRouter::kScrollStep);
  router.Wheel({650, 450}, 1);  // not over the list
  w.Frames(1);
  EXPECT_FLOAT_EQ(content_x(), 100 - PointerRouter::kScrollStep);
}

TEST_F(RouterFixture, APressInAListDragsItOnceThePointerTravelsAlongItAndThenClicksNothing) {
  struct Case {
    const char* what;
    float to_x;  // the pointer moves from level[0]'s middle (150, 550) to here and is released
    float content_x;
    Names clicks;
  };
  // A drag counts its whole travel from the press: 70 - 150 = -80 takes the content from 100 to
  // 20. To the right the list is already at its start and stays at 100, yet the press has become a
  // drag and clicks nothing.
  const Case cases[] = {
      {"a small slip still clicks", 150 - PointerRouter::kDragStart / 2, 100, {"level[0]"}},
      {"dragged left, later items come in", 70, 20, {}},
      {"dragged right at the start, nothing moves", 260, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    router.Press({150, 550});
    router.Move({(150 + c.to_x) / 2, 552});
    router.Move({c.to_x, 548});
    router.Release({c.to_x, 548});
    w.Frames(1);
    EXPECT_FLOAT_EQ(screen.levels->content->GetComponent<ui::RectTransform>()->canvasRect().x, c.content_x);
    EXPECT_EQ(clicks, c.clicks);
    // More than the list can move, so it ends at its start and level[0] is under the press point
    // again for the next case.
    ScrollBy(*screen.levels, -1000);
    clicks.clear();
  }
}

TEST_F(RouterFixture, CancelForgetsAPressInProgress) {
  router.Press({150, 130});
  router.Cancel();
  router.Release({150, 130});
  w.Frames(1);
  EXPECT_EQ(clicks, Names{});
}

}  // namespace
}  // namespace app::desktop
