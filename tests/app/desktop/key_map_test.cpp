/*
 * Checks how physical keys become the game's keys, first by calling the map directly and then
 * through a window attached to a bare engine. In the window tests an SDL event is pushed, the next
 * Step() handles it, and the engine's input or quality settings are read afterwards. F11 makes a
 * round trip: the window changes the engine's setting and then takes its own full-screen state
 * from that setting.
 */
#include "app/desktop/key_map.h"

#include <memory>
#include <set>
#include <utility>

#include <SDL.h>
#include <gtest/gtest.h>

#include "support/test_world.h"
#include "window_fixture.h"

namespace desktop_testing {
namespace {

using app::desktop::KeyFromScancode;

TEST(KeyMap, ScancodesArriveAsTheGamesKeysByTheirPlaceOnTheKeyboard) {
  // Two places can give one key: the back key joins Escape, and both Enter keys give enter.
  const std::pair<int, const char*> cases[] = {
      {SDL_SCANCODE_W, "w"},
      {SDL_SCANCODE_A, "a"},
      {SDL_SCANCODE_Z, "z"},
      {SDL_SCANCODE_1, "1"},
      {SDL_SCANCODE_9, "9"},
      {SDL_SCANCODE_0, "0"},
      {SDL_SCANCODE_ESCAPE, "escape"},
      {SDL_SCANCODE_AC_BACK, "escape"},
      {SDL_SCANCODE_RETURN, "enter"},
      {SDL_SCANCODE_KP_ENTER, "enter"},
      {SDL_SCANCODE_SPACE, "space"},
      {SDL_SCANCODE_LSHIFT, "shift"},
      {SDL_SCANCODE_LCTRL, "ctrl"},
      {SDL_SCANCODE_F3, "f3"},
      {SDL_SCANCODE_F11, "f11"},
      {SDL_SCANCODE_LEFT, "left"},
      {SDL_SCANCODE_BACKSPACE, "backspace"},
  };
  for (const auto& [code, name] : cases) {
    const auto key = KeyFromScancode(code);
    ASSERT_TRUE(key) << name;
    EXPECT_EQ(engine::KeyName(*key), name);
  }
  // A place without a key gives an empty result, even next to a mapped one: F11 has a key, F12 has
  // none.
  for (int unnamed : {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_F12, SDL_SCANCODE_RALT, SDL_SCANCODE_KP_5})
    EXPECT_FALSE(KeyFromScancode(unnamed)) << SDL_GetScancodeName(static_cast<SDL_Scancode>(unnamed));
}

TEST(KeyMap, EveryKeyTheGameNamesHasAPlaceOnTheKeyboard) {
  std::set<engine::Key> reached;
  for (int code = 0; code < SDL_NUM_SCANCODES; ++code)
    if (const auto key = KeyFromScancode(code)) reached.insert(*key);
  // Walks the enum by number, so it relies on Escape and LeftControl being the ends of an unbroken
  // run; a key numbered outside them is not checked.
  for (int k = static_cast<int>(engine::Key::Escape); k <= static_cast<int>(engine::Key::LeftControl); ++k)
    EXPECT_TRUE(reached.contains(static_cast<engine::Key>(k)))
        << engine::KeyName(static_cast<engine::Key>(k));
}

// A window playing a bare engine, for what the window does with keys.
struct KeysInTheWindow : WindowFixture {
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    world = std::make_unique<testing_support::TestWorld>();
    // Takes the place of the game's runtime: the window passes the seconds, and the engine
    // simulates them before draw() and ends its frame after it. The callback reads world at each
    // call, so no Step() may follow the reset in TearDown().
    window->Attach(
        {.engine = &world->engine, .frame = [this](double seconds, const std::function<void()>& draw) {
           world->engine.Simulate(seconds);
           draw();
           world->engine.EndFrame();
         }});
    Step();
  }
  void TearDown() override {
    world.reset();
    WindowFixture::TearDown();
  }
  // Sets place and print separately, so a test can put another layout's letter on a key.
  void PushKey(SDL_Scancode scancode, SDL_Keycode printed, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window->window().id();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = printed;
    Push(e);
  }
  engine::Input& input() { return world->engine.input(); }

  std::unique_ptr<testing_support::TestWorld> world;
};

TEST_F(KeysInTheWindow, AKeyReachesTheGameByItsPlaceNotByWhatIsPrintedOnIt) {
  // On an AZERTY keyboard the key where QWERTY has W prints "z".
  PushKey(SDL_SCANCODE_W, SDLK_z, true);
  Step();
  EXPECT_TRUE(input().GetKeyDown(engine::Key::W));
  EXPECT_FALSE(input().GetKeyDown(engine::Key::Z));
  PushKey(SDL_SCANCODE_W, SDLK_z, false);
  Step();
  EXPECT_TRUE(input().GetKeyUp(engine::Key::W));
  EXPECT_FALSE(input().GetKey(engine::Key::W));
}

TEST_F(KeysInTheWindow, F11ChangesTheGamesFullScreenSettingAndTheWindowFollowsTheSetting) {
  ASSERT_FALSE(window->window().fullscreen());
  Tap(SDLK_F11);
  Step();
  EXPECT_TRUE(world->engine.quality().fullScreen);
  EXPECT_TRUE(window->window().fullscreen());

  world->engine.quality().fullScreen = false;  // the settings screen's toggle
  Step();
  EXPECT_FALSE(window->window().fullscreen());
  // Both presses have to count within one Step(): off to on and back to off. A mere flag for "F11
  // was pressed" would end in full screen.
  Tap(SDLK_F11);
  Tap(SDLK_F11);
  Step();
  EXPECT_FALSE(world->engine.quality().fullScreen) << "two presses in one frame leave it as it was";
  EXPECT_FALSE(window->window().fullscreen());
}

}  // namespace
}  // namespace desktop_testing
