/*
 * Puts a splash component in the first of two scenes and checks which video the device is asked to
 * play before the menu scene becomes active. Each table row gives the flags to set and the exact
 * device calls expected. The scene's builder sets the flags as it creates the component, so they
 * are in place before the first frame.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frontend/splash_video.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

struct SplashCase {
  const char* name;
  std::vector<bool SplashVideo::*> flags;
  std::vector<std::string> deviceCalls;
};

class Splash : public ::testing::TestWithParam<SplashCase> {};

TEST_P(Splash, PlaysTheFirstChosenVideoThenOpensTheMainMenu) {
  TestWorld w;
  w.engine.scenes().Register(0, "Splash", [](engine::Engine& e) {
    auto& splash = e.CreateObject("Splash").AddComponent<SplashVideo>();
    for (auto flag : GetParam().flags) splash.*flag = true;
  });
  w.engine.scenes().Register(1, "MainMenu", [](engine::Engine& e) { e.CreateObject("Menu"); });
  w.engine.LoadScene(0);
  w.Frames(2);
  // Compares the whole list, so a second video fails the case as well.
  EXPECT_EQ(w.device.calls, GetParam().deviceCalls);
  EXPECT_EQ(w.engine.activeSceneName(), "MainMenu");
}

// The last row sets ombra before pellow yet expects Pellow: the component's own order decides, not
// the order of setting.
INSTANTIATE_TEST_SUITE_P(
    SplashVideo, Splash,
    ::testing::Values(SplashCase{"NoFlagLoadsTheMenuWithoutAVideo", {}, {}},
                      SplashCase{"Corvane", {&SplashVideo::corvaneSplash}, {"video Corvane.mp4"}},
                      SplashCase{"Nimbo", {&SplashVideo::nimboSplash}, {"video Nimbo.mp4"}},
                      SplashCase{"Pellow", {&SplashVideo::pellowSplash}, {"video Pellow.mp4"}},
                      SplashCase{"Drusk", {&SplashVideo::druskSplash}, {"video Drusk.mp4"}},
                      SplashCase{"Ombra", {&SplashVideo::ombraSplash}, {"video Ombra.mp4"}},
                      SplashCase{"TwoFlagsPlayOnlyTheFirstInOrder",
                                 {&SplashVideo::ombraSplash, &SplashVideo::pellowSplash},
                                 {"video Pellow.mp4"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
