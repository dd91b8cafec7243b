/*
 * Drives the controls panel in the real main menu through its buttons, sliders and key events.
 * Each test checks both sides of a change: the text on the screen, and the profile, engine
 * settings or bindings behind it. ControlsFixture opens the panel before each test, and the
 * parameterised suites derive from it to run one check over a table of cases. Input takes effect
 * when frames run, so steps are followed by game.Frames before anything is read.
 */
#include "frontend/controls_panel.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/ui/screen_query.h"
#include "platform/ui/widgets.h"
#include "profile/controls_manager.h"
#include "profile/my_game_constants.h"
#include "scenes/menu_world.h"

namespace {

using engine::Key;
using L = ProfileLiterals;
using menu_testing::MenuWorld;

// The real main menu with the controls panel opened from the settings dialog.
struct ControlsFixture : ::testing::Test {
  // The panel is reached through the settings dialog, so the presses must come in this order. A
  // failed ASSERT here keeps the test body from running, so the bodies can count on the open
  // panel.
  void SetUp() override {
    game.w.engine.LoadScene("MainMenu");
    game.Frames(1);
    ASSERT_TRUE(game.Press("settingsDialoug(true)"));
    ASSERT_TRUE(game.Press("Controls"));
    ASSERT_TRUE(game.Shown("controls_Panel"));
  }
  // A missing button gives a text that matches no expected label, so the comparison fails with the
  // button's name instead of following a null pointer.
  std::string Label(const std::string& button) const {
    engine::GameObject* o = game.w.engine.Find(button);
    return o && o->GetComponent<ui::Button>() ? o->GetComponent<ui::Button>()->label
                                              : "<no button " + button + ">";
  }
  // Press and release go into separate frames, so the game sees the key held for one frame. The
  // function hides the type's short name, hence engine::Key in the parameter; in Key::J the name
  // before :: is looked up among types and namespaces only, so callers can still write
  // Key(Key::J).
  void Key(engine::Key key) {
    game.w.engine.input().QueueKeyDown(key);
    game.Frames(1);
    game.w.engine.input().QueueKeyUp(key);
    game.Frames(1);
  }
  // Follows the pointers without a check, relying on SetUp having found the panel.
  ControlsPanel& panel() const {
    return *game.w.engine.Find("controls_Panel")->GetComponent<ControlsPanel>();
  }
  // The fallback tells a key that was never stored from one stored as an empty string.
  std::string Stored(std::string_view key) const { return game.w.profile->GetString(key, "<absent>"); }

  MenuWorld game;
};

TEST_F(ControlsFixture, ThePanelShowsTheDefaultsAndItsBackButtonReturnsToTheSettings) {
  EXPECT_EQ(game.TextOf("mouseSensitivityText"), "0.12");
  EXPECT_EQ(game.TextOf("fieldOfViewText"), "75");
  // The slider runs from 60 to 110 degrees, so 75 sits at (75 - 60) / 50 = 0.3.
  EXPECT_NEAR(ui::FindVisibleSlider(game.w.engine, "fieldOfViewSlider")->value(), 0.3f, 1e-6);
  EXPECT_EQ(Label("ToggleInvertY"), "Invert Y: Off");
  EXPECT_EQ(Label("ToggleFullScreen"), "Full Screen: Off");
  EXPECT_EQ(Label("ToggleVSync"), "VSync: On");
  EXPECT_EQ(Label("BindKey(moveForward)"), "Move Forward: W");
  EXPECT_EQ(Label("BindKey(sprint)"), "Sprint: Shift");
  ASSERT_TRUE(game.Press("controlsPanel(false)"));
  EXPECT_FALSE(game.Shown("controls_Panel"));
  EXPECT_TRUE(game.Shown("settings_Dialoug"));
}

// Doesn't use the fixture, because the profile has to be filled before the menu loads and SetUp
// would already have loaded it.
TEST(ControlsPanelOpening, ShowsTheStoredSettings) {
  MenuWorld game;
  game.w.profile->SetFloat(L::MouseSensitivity, 0.3f);
  game.w.profile->SetInt(L::InvertY, 1);
  game.w.profile->SetString(L::KeyReload, "e");
  game.w.engine.LoadScene("MainMenu");
  game.Frames(1);
  ASSERT_TRUE(game.Press("settingsDialoug(true)"));
  ASSERT_TRUE(game.Press("Controls"));
  EXPECT_EQ(game.TextOf("mouseSensitivityText"), "0.30");
  // Sensitivity runs from 0.01 to 1.00, so 0.30 sits at (0.30 - 0.01) / 0.99, about 0.293.
  EXPECT_NEAR(ui::FindVisibleSlider(game.w.engine, "mouseSensitivitySlider")->value(), 0.29f / 0.99f, 1e-5);
  EXPECT_EQ(ui::FindVisibleButton(game.w.engine, "ToggleInvertY")->label, "Invert Y: On");
  EXPECT_EQ(ui::FindVisibleButton(game.w.engine, "BindKey(reload)")->label, "Reload: E");
}

// A slider position from 0 to 1 and what it must lead to. The sensitivity is also rounded to two
// decimals: position 0.2 maps to 0.01 + 0.2 * 0.99 = 0.208 and is stored as 0.21. The field of
// view at 0.5 is 60 + 25 = 85.
struct SlideCase {
  const char* slider;
  float position;
  std::string_view key;
  float stored;
  const char* text;
  const char* shownIn;
};

class ControlsSlider : public ControlsFixture, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(ControlsSlider, StoresTheMappedValueAndShowsIt) {
  const SlideCase& c = GetParam();
  ui::Slider* slider = ui::FindVisibleSlider(game.w.engine, c.slider);
  ASSERT_TRUE(slider);
  slider->SetValue(c.position);
  game.Frames(1);
  // The fallback of -1 lies outside both sliders' ranges, so a value that was never stored fails
  // here.
  EXPECT_NEAR(game.w.profile->GetFloat(c.key, -1), c.stored, 1e-4);
  EXPECT_EQ(game.TextOf(c.shownIn), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlsSlider,
    ::testing::Values(
        SlideCase{"mouseSensitivitySlider", 0.0f, L::MouseSensitivity, 0.01f, "0.01", "mouseSensitivityText"},
        SlideCase{"mouseSensitivitySlider", 1.0f, L::MouseSensitivity, 1.0f, "1.00", "mouseSensitivityText"},
        SlideCase{"mouseSensitivitySlider", 0.2f, L::MouseSensitivity, 0.21f, "0.21", "mouseSensitivityText"},
        SlideCase{"fieldOfViewSlider", 0.0f, L::FieldOfView, 60.0f, "60", "fieldOfViewText"},
        SlideCase{"fieldOfViewSlider", 1.0f, L::FieldOfView, 110.0f, "110", "fieldOfViewText"},
        SlideCase{"fieldOfViewSlider", 0.5f, L::FieldOfView, 85.0f, "85", "fieldOfViewText"}),
    [](const auto& info) {
      // Test names must be unique and free of punctuation, so the position goes in as a whole
      // number: 0.2 gives "mouseSensitivitySlider20".
      return std::string(info.param.slider) + std::to_string(static_cast<int>(info.param.position * 100));
    });

// `before` is the label at the default setting; `stored` is the value after the first press. VSync
// starts on, so its first press stores 0 while the other two store 1.
struct ToggleCase {
  const char* button;
  const char* before;
  const char* after;
  std::string_view key;
  int stored;
};

class ControlsToggle : public ControlsFixture, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ControlsToggle, FlipsItsSettingStoresItAndSaysSoOnItsLabel) {
  const ToggleCase& c = GetParam();
  EXPECT_EQ(Label(c.button), c.before);
  ASSERT_TRUE(game.Press(c.button));
  game.Frames(1);
  EXPECT_EQ(Label(c.button), c.after);
  EXPECT_EQ(game.w.profile->GetInt(c.key, -1), c.stored);
  ASSERT_TRUE(game.Press(c.button));
  game.Frames(1);
  EXPECT_EQ(Label(c.button), c.before);
  // The second press must store the opposite value, not remove the key: for VSync that is 1 - 0 =
  // 1, and a missing key would read as -1.
  EXPECT_EQ(game.w.profile->GetInt(c.key, -1), 1 - c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlsToggle,
    ::testing::Values(ToggleCase{"ToggleInvertY", "Invert Y: Off", "Invert Y: On", L::InvertY, 1},
                      ToggleCase{"ToggleFullScreen", "Full Screen: Off", "Full Screen: On", L::FullScreen, 1},
                      ToggleCase{"ToggleVSync", "VSync: On", "VSync: Off", L::VSync, 0}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(ControlsFixture, TheDisplayTogglesDriveTheEnginesSettingsTheWindowFollows) {
  ASSERT_TRUE(game.Press("ToggleFullScreen"));
  ASSERT_TRUE(game.Press("ToggleVSync"));
  EXPECT_TRUE(game.w.engine.quality().fullScreen);
  EXPECT_EQ(game.w.engine.quality().vSyncCount, 0);

  // The setting changes behind the panel's back. One frame later the label and the profile must
  // both have followed, so the panel can't rely on its own button alone.
  game.w.engine.quality().fullScreen = false;  // F11 in the window, with the panel open
  game.Frames(1);
  EXPECT_EQ(Label("ToggleFullScreen"), "Full Screen: Off");
  EXPECT_EQ(game.w.profile->GetInt(L::FullScreen, -1), 0);
}

TEST_F(ControlsFixture, ABindingButtonWaitsForTheNextKeyAndBindsIt) {
  ASSERT_TRUE(game.Press("BindKey(jump)"));
  EXPECT_EQ(Label("BindKey(jump)"), "Jump: press a key");
  EXPECT_EQ(panel().waitingFor(), ControlAction::Jump);
  EXPECT_EQ(game.TextOf("bindingNotice"), "Press a key for Jump (Escape cancels)");
  Key(Key::J);
  EXPECT_EQ(Label("BindKey(jump)"), "Jump: J");
  EXPECT_FALSE(panel().waitingFor());
  EXPECT_EQ(game.TextOf("bindingNotice"), "");
  EXPECT_EQ(Stored(L::KeyJump), "j");
  // Checks the binding in the settings read back for the game as well as the text in the profile.
  EXPECT_EQ(ControlsManager::Current(game.w.engine).ToControlSettings().jump, Key::J);

  Key(Key::K);
  EXPECT_EQ(Stored(L::KeyJump), "j") << "only the key after the press binds";
}

// The click and the key press are both queued before a single frame runs, so T goes down in the
// very frame that starts the wait. The panel must still be waiting afterwards and take Y, the next
// key.
TEST_F(ControlsFixture, AKeyPressedInTheFrameOfTheClickIsNotTaken) {
  engine::Ref<ui::Button> bind = ui::FindVisibleButton(game.w.engine, "BindKey(reload)");
  // The click runs later, inside the frame, so the button is held by a Ref and tested again at
  // that point.
  game.w.engine.PostInputAction([bind] {
    if (bind) bind->Click();
  });
  game.w.engine.input().QueueKeyDown(Key::T);  // came before the click in that frame
  game.Frames(1);
  game.w.engine.input().QueueKeyUp(Key::T);
  game.Frames(1);
  EXPECT_EQ(panel().waitingFor(), ControlAction::Reload);
  EXPECT_EQ(Label("BindKey(reload)"), "Reload: press a key");
  Key(Key::Y);
  EXPECT_EQ(Stored(L::KeyReload), "y");
}

TEST_F(ControlsFixture, EscapeCancelsAWaitingBindingAndLeavesTheKeyAsItWas) {
  ASSERT_TRUE(game.Press("BindKey(grenade)"));
  Key(Key::Escape);
  EXPECT_FALSE(panel().waitingFor());
  EXPECT_EQ(Label("BindKey(grenade)"), "Grenade: G");
  EXPECT_EQ(game.TextOf("bindingNotice"), "");
  // Cancelling writes nothing at all: the default key isn't stored either. The panel staying open
  // shows that Escape went to the wait and didn't close the panel as well.
  EXPECT_EQ(Stored(L::KeyGrenade), "<absent>");
  EXPECT_TRUE(game.Shown("controls_Panel"));
}

// `label` is the button's text with its default key, which a refused key must leave in place.
struct RefusedCase {
  const char* button;
  engine::Key key;
  const char* notice;
  const char* label;
};

class RefusedBinding : public ControlsFixture, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedBinding, ShowsANoticeAndKeepsTheOldKey) {
  const RefusedCase& c = GetParam();
  ASSERT_TRUE(game.Press(c.button));
  Key(c.key);
  EXPECT_EQ(game.TextOf("bindingNotice"), c.notice);
  EXPECT_EQ(Label(c.button), c.label);
  // A refusal ends the wait; the panel doesn't go on listening for a better key, so the button has
  // to be pressed again.
  EXPECT_FALSE(panel().waitingFor());
  // Compares the whole set of bindings, so a refused key can't have moved another action's key
  // either, such as Move Forward when W is tried for Jump.
  EXPECT_EQ(ControlsManager::Current(game.w.engine).bindings, ControlsSettings::DefaultBindings());
  EXPECT_FALSE(game.w.profile->HasKey(L::KeyMoveForward));
}

// The cases cover a key another action uses, in both directions, a weapon number, the full screen
// key and a pad button. They are named by key because "BindKey(jump)" occurs twice and its
// brackets aren't allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    Controls, RefusedBinding,
    ::testing::Values(RefusedCase{"BindKey(jump)", Key::W, "Move Forward already uses W", "Jump: Space"},
                      RefusedCase{"BindKey(moveForward)", Key::R, "Reload already uses R", "Move Forward: W"},
                      RefusedCase{"BindKey(sprint)", Key::Num2, "2 selects a weapon", "Sprint: Shift"},
                      RefusedCase{"BindKey(reload)", Key::F11, "F11 switches full screen", "Reload: R"},
                      RefusedCase{"BindKey(jump)", Key::PadX, "The pad's buttons keep their own actions",
                                  "Jump: Space"}),
    [](const auto& info) { return std::string(engine::KeyName(info.param.key)); });

TEST_F(ControlsFixture, LeavingThePanelOrPressingAnotherBindingStopsTheWait) {
  ASSERT_TRUE(game.Press("BindKey(jump)"));
  // Only one binding waits at a time: pressing Sprint gives Jump its old label back and takes over
  // the wait.
  ASSERT_TRUE(game.Press("BindKey(sprint)"));
  EXPECT_EQ(Label("BindKey(jump)"), "Jump: Space");
  EXPECT_EQ(panel().waitingFor(), ControlAction::Sprint);

  ASSERT_TRUE(game.Press("controlsPanel(false)"));
  ASSERT_TRUE(game.Press("Controls"));
  EXPECT_FALSE(panel().waitingFor());
  EXPECT_EQ(Label("BindKey(sprint)"), "Sprint: Shift");
  // Pressed with the panel open again, so this shows that the wait ended on leaving and isn't
  // resumed on return.
  Key(Key::C);
  EXPECT_EQ(Stored(L::KeySprint), "<absent>");
}

}  // namespace
