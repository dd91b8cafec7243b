/*
 * Checks how the controls manager links stored settings, the engine's display state and the game
 * in progress. The menu scene creates it, which applies the profile once; after that it outlives
 * scene loads and writes outside display changes back to the profile as frames run. Settings can
 * also be changed through it, or read without it from the profile.
 */
#include "profile/controls_manager.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"
#include "support/test_world.h"

namespace {

using L = ProfileLiterals;
using testing_support::TestWorld;

// A world with two scenes to move between, and the manager made in the first as the main menu makes it.
struct ControlsWorld : ::testing::Test {
  // Registering only describes the scenes. A test can therefore fill the profile first and then
  // call OpenMenu, which is when the manager comes into being.
  ControlsWorld() {
    w.engine.scenes().Register(0, "Menu", [](engine::Engine& e) { ControlsManager::Ensure(e); });
    w.engine.scenes().Register(1, "Mission", [](engine::Engine& e) { e.CreateObject("level"); });
  }
  void OpenMenu() {
    w.engine.LoadScene("Menu");
    w.Frames(1);
  }
  TestWorld w;
};

TEST_F(ControlsWorld, TheMenuAppliesTheStoredDisplaySettingsWhenItFirstOpens) {
  w.profile->SetInt(L::FullScreen, 1);
  w.profile->SetInt(L::VSync, 0);
  w.profile->SetFloat(L::MouseSensitivity, 0.3f);
  OpenMenu();
  ASSERT_TRUE(ControlsManager::_instance);
  EXPECT_TRUE(w.engine.quality().fullScreen);
  EXPECT_EQ(w.engine.quality().vSyncCount, 0);
  EXPECT_FLOAT_EQ(ControlsManager::Current(w.engine).mouseSensitivity, 0.3f);
}

TEST_F(ControlsWorld, AWindowAlreadyFullScreenStaysSoWhateverIsStored) {
  // The stored 0 must not turn full screen off: a window that already fills the screen wins over
  // the profile.
  w.profile->SetInt(L::FullScreen, 0);
  w.engine.quality().fullScreen = true;  // started with --fullscreen
  OpenMenu();
  EXPECT_TRUE(w.engine.quality().fullScreen);
}

TEST_F(ControlsWorld, ADisplayChangeFromOutsideTheSettingsIsStoredEvenDuringAMission) {
  OpenMenu();
  w.engine.LoadScene("Mission");
  w.Frames(1);
  ASSERT_TRUE(ControlsManager::_instance) << "the manager survives the scene load";
  // The manager finds such a change by looking at the display state during a frame, so a frame has
  // to pass before the profile is checked.
  w.engine.quality().fullScreen = true;  // F11 in the window
  w.Frames(1);
  EXPECT_EQ(w.profile->GetInt(L::FullScreen, -1), 1);
  w.engine.quality().vSyncCount = 0;  // a quality button
  w.Frames(1);
  EXPECT_EQ(w.profile->GetInt(L::VSync, -1), 0);

  // Back in the menu the run's choice holds: the stored settings are not applied a second time.
  OpenMenu();
  EXPECT_TRUE(w.engine.quality().fullScreen);
  EXPECT_EQ(w.engine.quality().vSyncCount, 0);
  // The menu's second opening calls Ensure again, which must find the surviving manager and not
  // add another.
  EXPECT_EQ(w.engine.FindObjectsOfType<ControlsManager>().size(), 1u);
}

TEST_F(ControlsWorld, AChangeIsAppliedAndStoredAtOnce) {
  OpenMenu();
  // A copy: edits to it take effect when it is handed to Change.
  ControlsSettings s = ControlsManager::_instance->settings();
  s.vsync = false;
  s.fieldOfView = 100;
  ASSERT_TRUE(s.Bind(ControlAction::Jump, engine::Key::J).bound);
  // No frame is run after this, so the display, the profile and the current settings must all be
  // updated inside the call.
  ControlsManager::_instance->Change(s);
  EXPECT_EQ(w.engine.quality().vSyncCount, 0);
  EXPECT_EQ(w.profile->GetInt(L::VSync, -1), 0);
  EXPECT_FLOAT_EQ(w.profile->GetFloat(L::FieldOfView), 100.0f);
  EXPECT_EQ(w.profile->GetString(L::KeyJump), "j");
  EXPECT_EQ(ControlsManager::Current(w.engine).binding(ControlAction::Jump), engine::Key::J);
}

TEST(ControlsManager, WithoutAMenuTheCurrentSettingsAreTheStoredOnes) {
  TestWorld w;
  w.profile->SetString(L::KeyReload, "e");
  EXPECT_FALSE(ControlsManager::_instance);
  // With no manager alive, Current reads the profile, so a mission started without the menu still
  // gets the player's keys.
  EXPECT_EQ(ControlsManager::Current(w.engine).binding(ControlAction::Reload), engine::Key::E);
}

}  // namespace
