/*
 * Plugs virtual gamepads into SDL and plays the menus and a mission with them, checking the focus,
 * the stick and trigger controls and what happens when a pad is pulled out. One template adds pad
 * presses and focus steering to either window fixture, the menu's or the mission's. A new pad is
 * noticed only while frames run, so tests wait for the pad count before the first press. Two tests
 * need no window: they call the dead-zone, trigger and nearest-button functions directly with
 * chosen numbers.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "app/desktop/menu_focus.h"
#include "bare_menu.h"
#include "mission/gameplay_script_handler.h"
#include "mission_window_fixture.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/weapon_manager.h"
#include "virtual_pad.h"

namespace desktop_testing {
namespace {

using G = Gameplay_Script_Handler;

// A window test with a pad's presses and the menu focus they move.
template <class Window>
struct WithPad : Window {
  // A press and release, a frame each.
  void Press(VirtualPad& pad, SDL_GameControllerButton button) {
    pad.Button(button, true);
    // The base class depends on the template parameter, so its members are found only through
    // this->. The step between press and release lets the window see the button held for one
    // frame.
    this->Step();
    pad.Button(button, false);
    this->Step();
  }
  std::string Focused() const {
    const auto& focused = this->window->menuFocus().focused();
    // With no focus the name is empty, which equals no button a test asks for.
    return focused ? focused->gameObject().name() : "";
  }
  // D-pad steps toward the button `name` until the focus is on it.
  void FocusOn(VirtualPad& pad, const std::string& name) {
    // Works greedily: each round measures the way still to go and presses once along the longer
    // side. The focus must already be showing, and twelve presses are the limit, so a button that
    // cannot be reached ends in the assertion below and not in an endless loop.
    for (int i = 0; i < 12 && Focused() != name; ++i) {
      const auto from = this->window->menuFocus().focusedRect();
      ASSERT_TRUE(from) << "no focus";
      const glm::vec2 to = this->CentreOf(name) - from->center();
      // Canvas y grows downward. A target 200 to the right and 50 higher gives (200, -50), so the
      // press is Right; once the height is the larger part it becomes Up.
      const bool across = std::abs(to.x) > std::abs(to.y);
      Press(pad, across ? (to.x > 0 ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT)
                        : (to.y > 0 ? SDL_CONTROLLER_BUTTON_DPAD_DOWN : SDL_CONTROLLER_BUTTON_DPAD_UP));
    }
    ASSERT_EQ(Focused(), name);
  }
  PadEvents pad_events;
};

struct PadMenuWindow : WithPad<MenuWindow> {};

TEST_F(PadMenuWindow, PadsAreOpenedAsTheyArePluggedInAndClosedAsTheyArePulledOut) {
  ReachBareMenu(*this);
  EXPECT_EQ(window->pads().padCount(), 0u);
  auto first = std::make_unique<VirtualPad>();
  VirtualPad second;
  // SDL announces a new device by an event, so neither pad counts until the window has stepped and
  // opened it.
  ASSERT_TRUE(StepUntil([&] { return window->pads().padCount() == 2; }, 10));
  first->Unplug();
  ASSERT_TRUE(StepUntil([&] { return window->pads().padCount() == 1; }, 10));
  // The one left plays: its D-pad shows the focus.
  Press(second, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_TRUE(window->menuFocus().focusedRect());
}

TEST_F(PadMenuWindow, TheDPadMovesARingedFocusThatAPressesAndBClosesWhatOpened) {
  ReachBareMenu(*this);
  VirtualPad pad;
  ASSERT_TRUE(StepUntil([&] { return window->pads().padCount() == 1; }, 10));
  EXPECT_FALSE(window->menuFocus().visible()) << "no focus before the pad is used";

  Press(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  // Kept because the place of the ring is needed again after the mouse has hidden the focus.
  const auto revealed = window->menuFocus().focusedRect();
  ASSERT_TRUE(revealed) << "the first press shows the focus";
  EXPECT_TRUE(window->layout().HitTest(revealed->center()).button) << "on a button the player can press";

  // The ring is drawn around it, and goes once the mouse moves.
  const Screenshot ringed = Shot();
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.windowID = window->window().id();
  motion.motion.xrel = 3;
  Push(motion);
  Step();
  EXPECT_FALSE(window->menuFocus().visible());
  const Screenshot plain = Shot();
  // A strip just outside the button, 9 to 5 to the left of its edge and 8 high around its middle.
  // For a button at x 100 it covers x 91 to 95, so a change there comes from the ring and not from
  // the button's face.
  const ui::Rect left_of_ring{revealed->x - 9, revealed->y + revealed->h / 2 - 4, 4, 8};
  EXPECT_GT(ShareChanged(ringed, plain, *window, left_of_ring), 0.5);

  Press(pad, SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_TRUE(window->menuFocus().visible()) << "the pad again: the focus is back";
  FocusOn(pad, "settingsDialoug(true)");
  // Pressed by hand and not through Press, so that the game's input can be checked while A is
  // down.
  pad.Button(SDL_CONTROLLER_BUTTON_A, true);
  Step();
  EXPECT_FALSE(game().input().GetKeyDown(engine::Key::PadA)) << "the window took the key";
  pad.Button(SDL_CONTROLLER_BUTTON_A, false);
  Step();
  // One more frame, so that the opened dialog is laid out and the focus has moved into it.
  Step();
  ASSERT_TRUE(Find("settings_Dialoug")) << "A pressed the focused button";
  // The button under the dialog cannot be pressed now: the focus is on one of the dialog's.
  const auto in_dialog = window->menuFocus().focusedRect();
  ASSERT_TRUE(in_dialog);
  // The topmost button at the centre of the focus is the focused one itself, so nothing lies over
  // it and A can press it.
  EXPECT_EQ(window->layout().HitTest(in_dialog->center()).button, window->menuFocus().focused());

  Press(pad, SDL_CONTROLLER_BUTTON_B);
  Step();
  EXPECT_FALSE(Find("settings_Dialoug")) << "B closed the dialog as Escape does";
  EXPECT_TRUE(Find("main_menu_screen"));
}

TEST_F(PadMenuWindow, TheLeftStickHeldMovesTheFocusOnceThenAgainAfterADelay) {
  ReachBareMenu(*this);
  VirtualPad pad;
  ASSERT_TRUE(StepUntil([&] { return window->pads().padCount() == 1; }, 10));
  Press(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // shows the focus
  FocusOn(pad, "aboutUsDialoug(true)");         // the second of the row of five along the bottom
  // 32767 is the end of SDL's axis range, the stick fully to the right. It stays there for the
  // rest of the test, so each later move is a repeat.
  pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Step();
  EXPECT_EQ(Focused(), "RewardedVideoCoins(1)") << "the push moves at once";
  for (int i = 0; i < 10; ++i) Step();  // a third of a second
  EXPECT_EQ(Focused(), "RewardedVideoCoins(1)") << "held, not again before the delay";
  // At 30 frames a second these counts bracket the timing: the first repeat comes more than 10 but
  // no more than 14 frames after the initial move, about 0.33 to 0.47 seconds, and exactly one
  // more follows within the next 6 frames.
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_EQ(Focused(), "openStore");
  for (int i = 0; i < 6; ++i) Step();
  EXPECT_EQ(Focused(), "moreAppsButton") << "then at the interval";
}

TEST(PadAxes, TheDeadZoneHoldsASticksRestAndTheTriggersLetGoBelowWhereTheyPull) {
  using app::desktop::StickDeflection;
  EXPECT_EQ(StickDeflection(0.15f, -0.1f), glm::vec2(0, 0)) << "inside the dead zone";
  EXPECT_NEAR(StickDeflection(1, 0).x, 1, 1e-6f);
  EXPECT_NEAR(StickDeflection(0, -1).y, 1, 1e-6f) << "the pad's up is the game's up";
  // These numbers fit a dead zone of 0.2 with the rest stretched over the full range: (0.6 - 0.2)
  // / 0.8 = 0.5. The resting stick above has a length of about 0.18 and stays inside it.
  EXPECT_NEAR(StickDeflection(0.6f, 0).x, 0.5f, 1e-6f) << "rising from the dead zone's edge";
  EXPECT_NEAR(glm::length(StickDeflection(1, 1)), 1, 1e-6f) << "a corner is full deflection, no more";

  using app::desktop::TriggerPulled;
  bool pulled = false;
  std::string seen;
  // The answer depends on the state before, which is passed back in each time. The same 0.4 gives
  // 0 at first and 1 after the pull at 0.55; the trigger holds at 0.31, lets go at 0.25, and pulls
  // again at 0.5 but not at 0.45.
  for (float travel : {0.4f, 0.55f, 0.4f, 0.31f, 0.25f, 0.45f, 0.5f}) {
    pulled = TriggerPulled(pulled, travel);
    seen += pulled ? '1' : '0';
  }
  EXPECT_EQ(seen, "0111001");
}

TEST(MenuFocusSteps, GoToTheNearestButtonThatWayAndInLineFirst) {
  // Three buttons in a row and one under the middle one, slightly nearer the left than its row neighbour.
  const ui::Rect left{100, 100, 100, 50}, middle{300, 100, 100, 50}, right{500, 100, 100, 50},
      below{260, 200, 100, 50};
  // And one beside the left one, a little lower: beside it, not under it.
  const ui::Rect beside{20, 120, 60, 50};
  // And a small one just off the middle one's lower right corner, nearer it than the one below.
  const ui::Rect corner{410, 160, 50, 40};
  LaidOutWidget l, m, r, b, s, c;
  l.rect = left, m.rect = middle, r.rect = right, b.rect = below, s.rect = beside, c.rect = corner;
  // The list also holds the button each search starts from, which must not be given back as its
  // own neighbour.
  const std::vector<const LaidOutWidget*> all{&l, &m, &r, &b, &s, &c};
  using app::desktop::FocusStep;
  using app::desktop::NearestToward;
  // Measured between centres, the one below is about 189 away and the row neighbour 200, so plain
  // distance would pick the wrong one.
  EXPECT_EQ(NearestToward(left, FocusStep::Right, all), &m)
      << "the row neighbour before the nearer one below";
  EXPECT_EQ(NearestToward(middle, FocusStep::Right, all), &r);
  EXPECT_EQ(NearestToward(right, FocusStep::Right, all), nullptr) << "nothing further right";
  // The corner button is about 101 away and the one below about 108, but the corner starts at x
  // 410, past the middle button's right edge at 400, while the one below overlaps it sideways.
  EXPECT_EQ(NearestToward(middle, FocusStep::Down, all), &b) << "in line before the nearer one off it";
  EXPECT_EQ(NearestToward(below, FocusStep::Up, all), &m);
  EXPECT_EQ(NearestToward(right, FocusStep::Left, all), &m);
  EXPECT_EQ(NearestToward(left, FocusStep::Left, all), &s);
  EXPECT_EQ(NearestToward(left, FocusStep::Down, all), &b) << "not the one beside it";
  // The left button's centre is 20 higher, but the two overlap in height, so it counts as beside
  // and not above.
  EXPECT_EQ(NearestToward(beside, FocusStep::Up, all), nullptr);
}

struct PadMissionWindow : WithPad<MissionWindowFixture> {
  void SetUp() override {
    MissionWindowFixture::SetUp();
    // A skipped or failed base setup has no mission to start; pad then stays null, which
    // TearDown's reset allows.
    if (IsSkipped() || HasFatalFailure()) return;
    StartMission(3);
    pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(StepUntil([&] { return window->pads().padCount() == 1; }, 10));
    ClickOn("Ok_dailoug_pressed");
    Step();
    ASSERT_EQ(G::gsh->state(), MissionState::Playing);
    // The Playing state alone is not enough: the on-screen controls return later, and the tests
    // wait for them before using the pad.
    ASSERT_TRUE(StepUntil([&] { return Find("fire") != nullptr; }, 60)) << "the controls never came back";
  }
  void TearDown() override {
    pad.reset();
    MissionWindowFixture::TearDown();
  }
  // Works only with a mission loaded, as the handler and its level are used unchecked.
  shooter::FirstPersonPlayer& Player() { return *G::gsh->currentLevel()->levelPlayer(); }

  std::unique_ptr<VirtualPad> pad;
};

TEST_F(PadMissionWindow, TheLeftStickWalksAndTheRightTriggerFires) {
  shooter::FirstPersonPlayer& player = Player();
  const glm::vec3 start = player.position();
  // SDL's vertical axis is negative upward, hence the minus sign for forward.
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away from the player: forward
  for (int i = 0; i < 30; ++i) Step();
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
  Step();
  EXPECT_GT(glm::length(player.position() - start), 1.0f) << "a second of the stick held forward";

  // A stick resting inside its dead zone does not walk.
  pad->Axis(SDL_CONTROLLER_AXIS_LEFTX, 4000);
  Step();
  // An axis value of 4000 out of 32767 is about 0.12, well within the dead zone. The place is read
  // one frame after the stick was set, and the small allowance below covers slight settling.
  const glm::vec3 resting = player.position();
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_LT(glm::length(player.position() - resting), 0.05f);

  shooter::WeaponManager& weapons = *player.gameObject().GetComponent<shooter::WeaponManager>();
  // The count is compared with its value before the pull, so the test does not rely on it starting
  // at zero.
  const int shots = weapons.shotsFired();
  pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  for (int i = 0; i < 10; ++i) Step();
  pad->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  Step();
  EXPECT_GT(weapons.shotsFired(), shots);
}

TEST_F(PadMissionWindow, StartPausesTheFocusPlaysThePauseAndAPadPulledOutPausesThePlay) {
  Press(*pad, SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(G::gsh->state(), MissionState::Paused);
  ASSERT_TRUE(Find("pause_dailoug"));
  Press(*pad, SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(G::gsh->state(), MissionState::Playing) << "Start again resumes, as Escape does";

  Press(*pad, SDL_CONTROLLER_BUTTON_START);
  ASSERT_EQ(G::gsh->state(), MissionState::Paused);
  Press(*pad, SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(G::gsh->state(), MissionState::Playing) << "B over the pause is Escape";

  Press(*pad, SDL_CONTROLLER_BUTTON_START);
  ASSERT_EQ(G::gsh->state(), MissionState::Paused);
  Press(*pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN);  // shows the focus
  FocusOn(*pad, "resume_game_play");
  Press(*pad, SDL_CONTROLLER_BUTTON_A);
  Step();
  EXPECT_EQ(G::gsh->state(), MissionState::Playing) << "A pressed Resume";
  EXPECT_FALSE(window->menuFocus().visible()) << "no focus in play";

  pad->Unplug();
  // Two frames, so that the removal is noticed and the pause it brings has been laid out.
  Step();
  Step();
  EXPECT_EQ(G::gsh->state(), MissionState::Paused);
  EXPECT_TRUE(Find("pause_dailoug"));
}

}  // namespace
}  // namespace desktop_testing
