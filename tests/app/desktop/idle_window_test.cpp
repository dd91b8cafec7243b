#include <chrono>
#include <functional>
#include <thread>

#include "app/desktop/redraw_policy.h"
#include "bare_menu.h"

namespace desktop_testing {
namespace {

using app::desktop::RedrawPolicy;

// The menu stepped as the paced loop steps it, about 60 times a second.
struct IdleWindow : MenuWindow {
  struct Run {
    int frames = 0;    // game frames stepped
    int pictures = 0;  // pictures the window drew
    double seconds = 0;
  };
  Run Paced(int iterations, const std::function<void(int)>& each = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t frames = game().time().frameCount;
    const std::uint64_t swaps = window->window().swapCount();
    for (int i = 0; i < iterations; ++i) {
      if (each) each(i);
      Step(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return {static_cast<int>(game().time().frameCount - frames),
            static_cast<int>(window->window().swapCount() - swaps),
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
  }
  // Collects the first bonus, which stops its button's pulse: nothing on the menu moves any more.
  void StopTheBonusPulse() {
    for (const char* button : {"dailybonusButtonAnimation", "collect"}) {
      ClickOn(button);
      Step();
    }
    ASSERT_FALSE(Find("dailyBonusAnimation")) << "collecting closes the bonus";
    MoveTo({640, 520});  // off every button
    for (int i = 0; i < 3; ++i) Step(0.5);
  }
};

TEST_F(IdleWindow, AMenuThatDoesNotChangeIsDrawnAFewTimesASecondWhileTheGameStepsEveryFrame) {
  ReachBareMenu(*this);
  StopTheBonusPulse();
  const Run idle = Paced(60);
  EXPECT_EQ(idle.frames, 60);
  // The bonus countdown changes once a second.
  EXPECT_LE(idle.pictures, idle.seconds / RedrawPolicy::kIdlePeriod + idle.seconds + 2);
  EXPECT_GE(idle.pictures, 2) << "the idle rate still draws";

  // A drawn value changes without any input: it is on screen within a picture of a moving interface.
  Find("TotalCoinsText")->object->GetComponent<ui::Text>()->text = "98765";
  std::this_thread::sleep_for(std::chrono::milliseconds(40));
  const std::uint64_t swaps = window->window().swapCount();
  Step();
  EXPECT_EQ(window->window().swapCount(), swaps + 1);
}

TEST_F(IdleWindow, APulsingButtonIsDrawnAtUpTo30PicturesASecond) {
  ReachBareMenu(*this);
  const Run pulse = Paced(60);
  EXPECT_EQ(pulse.frames, 60);
  EXPECT_LE(pulse.pictures, pulse.seconds / RedrawPolicy::kChangePeriod + 2);
  EXPECT_GE(pulse.pictures, 10) << "the pulse moves";
}

TEST_F(IdleWindow, APointerMovingOverTheMenuIsDrawnEveryFrame) {
  ReachBareMenu(*this);
  StopTheBonusPulse();
  const Run moving = Paced(30, [&](int i) { MoveTo({300.0f + 10.0f * static_cast<float>(i), 300}); });
  EXPECT_EQ(moving.pictures, 30);
}

TEST_F(IdleWindow, ACaptureIsAlwaysAFreshPicture) {
  ReachBareMenu(*this);
  StopTheBonusPulse();
  const Screenshot before = window->StepAndCapture();
  ASSERT_TRUE(Find("TotalCoinsText"));
  const ui::Rect coins = Find("TotalCoinsText")->rect;
  Find("TotalCoinsText")->object->GetComponent<ui::Text>()->text = "98765";
  const Screenshot after = window->StepAndCapture();  // at once: a plain step would not draw yet
  EXPECT_GT(ShareChanged(before, after, *window, coins), 0.02);
}

}  // namespace
}  // namespace desktop_testing
