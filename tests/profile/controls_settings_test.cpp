/*
 * Covers the settings value type: how it loads from and saves to a profile, which key bindings it
 * accepts, what it hands to the player's input and how its ranges map to sliders. Loading is
 * checked with a table that stores one value under one key and compares the whole result with the
 * defaults plus the expected change. That way a bad value that disturbs a neighbouring setting
 * fails too. Whole-struct equality is used throughout, with PrintTo making a mismatch readable.
 */
#include "profile/controls_settings.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/log.h"
#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ControlsSettings; inside the unnamed namespace below it would be ignored and failures would
// print raw bytes.
void PrintTo(const ControlsSettings& s, std::ostream* out) {
  *out << "{sensitivity " << s.mouseSensitivity << ", invertY " << s.invertY << ", fov " << s.fieldOfView
       << ", keys";
  for (engine::Key key : s.bindings) *out << " " << engine::KeyName(key);
  *out << ", fullScreen " << s.fullScreen << ", vsync " << s.vsync << "}";
}

namespace {

using engine::Key;
using L = ProfileLiterals;

// A profile held in memory together with the log it reports to, so each test starts empty and
// leaves no file.
struct Profile {
  Profile() : store(store::ProfileStore::Open(":memory:", log)) {}
  bool Logged(std::string_view part) const {
    for (const std::string& line : log.All())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  // Declared before the store because members are constructed in this order and the store's
  // initializer is given the log; it is also destroyed after the store.
  engine::Log log;
  std::unique_ptr<store::ProfileStore> store;
};

ControlsSettings Customised() {
  ControlsSettings s;
  s.mouseSensitivity = 0.37f;
  s.invertY = true;
  s.fieldOfView = 96;
  // The order follows ControlAction: forward, back, left, right, jump, reload, grenade, sprint.
  // The eight keys are distinct, since a shared key would make loading discard them all.
  s.bindings = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Enter, Key::T, Key::Q, Key::LeftControl};
  s.fullScreen = true;
  s.vsync = false;
  return s;
}

TEST(ControlsSettings, AFreshProfileReadsAsTheDefaultsWithoutComplaint) {
  Profile p;
  const ControlsSettings s = ControlsSettings::Load(*p.store, p.log);
  EXPECT_EQ(s, ControlsSettings{});
  EXPECT_FLOAT_EQ(s.mouseSensitivity, 0.12f);
  EXPECT_FLOAT_EQ(s.fieldOfView, 75.0f);
  EXPECT_EQ(s.binding(ControlAction::MoveForward), Key::W);
  EXPECT_EQ(s.binding(ControlAction::Sprint), Key::LeftShift);
  EXPECT_TRUE(s.vsync);
  EXPECT_FALSE(s.fullScreen);
  // A missing key is normal on a first start, so unlike an invalid value it leaves no log line.
  EXPECT_TRUE(p.log.All().empty());
}

TEST(ControlsSettings, SavedSettingsReadBackTheSameAfterTheGameIsRestarted) {
  const std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / "controls_round_trip.sqlite3";
  // A file left by an interrupted run would otherwise supply old values.
  std::filesystem::remove(file);
  engine::Log log;
  {
    auto store = store::ProfileStore::Open(file.string(), log);
    Customised().Save(*store);
    // Closing the scope right after this destroys the first store, so the second one has to read
    // from the file and can't share state held in memory.
    ASSERT_TRUE(store->Commit());
  }
  auto reopened = store::ProfileStore::Open(file.string(), log);
  EXPECT_EQ(ControlsSettings::Load(*reopened, log), Customised());
  EXPECT_EQ(reopened->GetString(L::KeyJump), "enter") << "bindings are stored as key names";
  EXPECT_EQ(reopened->GetString(L::KeySprint), "ctrl");
  EXPECT_EQ(reopened->GetInt(L::InvertY, -1), 1);
  EXPECT_EQ(reopened->GetInt(L::VSync, -1), 0);
  std::filesystem::remove(file);
}

// One stored value and its outcome. The expected result is written as an edit to the defaults, so
// a rejected value has an empty edit and an accepted one names just the field it changes.
struct StoredCase {
  const char* name;
  std::string_view key;
  // The variant carries the stored type as well as the value, and the type counts: the integer 90
  // is refused for the field of view although 90.0 would be in range.
  store::Value stored;
  std::function<void(ControlsSettings&)> expected;  // applied to the defaults
  bool logged;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The rows sit on and just past the limits. Sensitivity accepts 0.01 and 1.0 but not 0 or 1.5, and
// a switch accepts 0 and 1 but not 2 or -1. Key names are matched in lower case, so "j" binds and
// "J" doesn't; "3" is refused because it selects a weapon, while "8" is free.
const StoredCase kStoredCases[] = {
    {"SensitivityAtItsTop", L::MouseSensitivity, 1.0f, [](auto& s) { s.mouseSensitivity = 1.0f; }, false},
    {"SensitivityAtItsBottom", L::MouseSensitivity, 0.01f, [](auto& s) { s.mouseSensitivity = 0.01f; },
     false},
    {"SensitivityZero", L::MouseSensitivity, 0.0f, [](auto&) {}, true},
    {"SensitivityTooHigh", L::MouseSensitivity, 1.5f, [](auto&) {}, true},
    {"SensitivityNotANumber", L::MouseSensitivity, kNaN, [](auto&) {}, true},
    {"SensitivityAsText", L::MouseSensitivity, std::string("fast"), [](auto&) {}, true},
    {"FieldOfViewWide", L::FieldOfView, 110.0f, [](auto& s) { s.fieldOfView = 110; }, false},
    {"FieldOfViewTooNarrow", L::FieldOfView, 59.5f, [](auto&) {}, true},
    {"FieldOfViewAsAnInteger", L::FieldOfView, 90, [](auto&) {}, true},
    {"InvertYOn", L::InvertY, 1, [](auto& s) { s.invertY = true; }, false},
    {"InvertYTwo", L::InvertY, 2, [](auto&) {}, true},
    {"InvertYAsText", L::InvertY, std::string("yes"), [](auto&) {}, true},
    {"VSyncOff", L::VSync, 0, [](auto& s) { s.vsync = false; }, false},
    {"VSyncNegative", L::VSync, -1, [](auto&) {}, true},
    {"FullScreenOn", L::FullScreen, 1, [](auto& s) { s.fullScreen = true; }, false},
    {"FullScreenAsFloat", L::FullScreen, 1.0f, [](auto&) {}, true},
    {"JumpOnJ", L::KeyJump, std::string("j"),
     [](auto& s) { s.bindings[static_cast<std::size_t>(ControlAction::Jump)] = Key::J; }, false},
    {"JumpOnAnUnknownKey", L::KeyJump, std::string("banana"), [](auto&) {}, true},
    {"JumpOnACapital", L::KeyJump, std::string("J"), [](auto&) {}, true},
    {"JumpOnTheBackKey", L::KeyJump, std::string("escape"), [](auto&) {}, true},
    {"JumpOnTheBackKeysOtherName", L::KeyJump, std::string("back"), [](auto&) {}, true},
    {"JumpOnFullScreen", L::KeyJump, std::string("f11"), [](auto&) {}, true},
    {"JumpOnAWeaponSlot", L::KeyJump, std::string("3"), [](auto&) {}, true},
    {"JumpAsANumber", L::KeyJump, 5, [](auto&) {}, true},
    {"SprintOnEight", L::KeySprint, std::string("8"),
     [](auto& s) { s.bindings[static_cast<std::size_t>(ControlAction::Sprint)] = Key::Num8; }, false},
};

class StoredValue : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredValue, ReadsAsItselfWhenValidAndAsItsDefaultWithALogLineWhenNot) {
  const StoredCase& c = GetParam();
  Profile p;
  // The setter has to match the type held in the variant, since the store records the type with
  // the value. Each if constexpr discards the calls that would not fit, so one value leads to one
  // setter.
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, int>) p.store->SetInt(c.key, v);
        if constexpr (std::is_same_v<V, float>) p.store->SetFloat(c.key, v);
        if constexpr (std::is_same_v<V, std::string>) p.store->SetString(c.key, v);
      },
      c.stored);
  ControlsSettings expected;
  c.expected(expected);
  EXPECT_EQ(ControlsSettings::Load(*p.store, p.log), expected);
  // The key followed by " = " ties the message to this setting; for accepted values the same
  // search must find nothing.
  EXPECT_EQ(p.Logged(std::string(c.key) + " = "), c.logged);
  if (c.logged) {
    EXPECT_TRUE(p.Logged("the default is used"));
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, StoredValue, ::testing::ValuesIn(kStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ControlsSettings, StoredBindingsThatShareAKeyAllReturnToTheirDefaults) {
  Profile p;
  Customised().Save(*p.store);
  // Customised has jump on Enter, so reload now collides with it. All eight bindings fall back
  // together, the six that don't clash included.
  p.store->SetString(L::KeyReload, "enter");  // jump has it too
  const ControlsSettings s = ControlsSettings::Load(*p.store, p.log);
  EXPECT_EQ(s.bindings, ControlsSettings::DefaultBindings());
  EXPECT_FLOAT_EQ(s.mouseSensitivity, 0.37f) << "the other settings are kept";
  EXPECT_TRUE(p.Logged("two actions share a key"));

  // A damaged binding whose default another action already uses.
  Profile q;
  ControlsSettings swapped;
  swapped.bindings[static_cast<std::size_t>(ControlAction::Jump)] = Key::G;
  swapped.bindings[static_cast<std::size_t>(ControlAction::Grenade)] = Key::Space;
  swapped.Save(*q.store);
  // The unreadable name sends grenade back to its default G, which jump holds in this profile. The
  // clash appears only after that replacement, so duplicates have to be looked for once damaged
  // names have been resolved.
  q.store->SetString(L::KeyGrenade, "??");
  EXPECT_EQ(ControlsSettings::Load(*q.store, q.log).bindings, ControlsSettings::DefaultBindings());
}

TEST(ControlsSettings, ABindingIsRefusedWhenAnotherActionHasTheKeyOrTheKeyIsKept) {
  ControlsSettings s;
  struct Refusal {
    ControlAction action;
    Key key;
    const char* reason;
  };
  const Refusal refusals[] = {
      {ControlAction::Jump, Key::W, "Move Forward already uses W"},
      {ControlAction::MoveForward, Key::LeftShift, "Sprint already uses Shift"},
      {ControlAction::Reload, Key::Escape, "Escape is the back key"},
      {ControlAction::Reload, Key::F11, "F11 switches full screen"},
      {ControlAction::Reload, Key::F3, "F3 shows the frame times"},
      {ControlAction::Grenade, Key::Num4, "4 selects a weapon"},
  };
  // The same settings object goes through all refusals, so the comparison after the loop shows
  // that none of them left a trace.
  for (const Refusal& r : refusals) {
    const BindResult result = s.Bind(r.action, r.key);
    EXPECT_FALSE(result.bound) << r.reason;
    EXPECT_EQ(result.reason, r.reason);
  }
  EXPECT_EQ(s, ControlsSettings{}) << "a refused binding changes nothing";

  EXPECT_TRUE(s.Bind(ControlAction::Jump, Key::Space).bound) << "an action keeps its own key";
  // Moving jump to F releases Space, which reload then takes further down. A binding that kept the
  // old key reserved would fail there.
  const BindResult moved = s.Bind(ControlAction::Jump, Key::F);
  EXPECT_TRUE(moved.bound);
  EXPECT_TRUE(moved.reason.empty());
  EXPECT_EQ(s.binding(ControlAction::Jump), Key::F);
  EXPECT_EQ(s.ActionOn(Key::F), ControlAction::Jump);
  // ActionOn gives an empty result for a key that no action uses.
  EXPECT_FALSE(s.ActionOn(Key::Space)) << "the old key is free again";
  EXPECT_TRUE(s.Bind(ControlAction::Reload, Key::Space).bound);
  EXPECT_TRUE(s.Bind(ControlAction::Grenade, Key::Num8).bound) << "8 and above select no weapon";
}

TEST(ControlsSettings, ThePlayersInputGetsEveryBindingOnItsOwnAction) {
  // Because the customised keys all differ, two actions swapped in the conversion would show up
  // here.
  const shooter::ControlSettings c = Customised().ToControlSettings();
  EXPECT_FLOAT_EQ(c.mouseSensitivity, 0.37f);
  EXPECT_TRUE(c.invertY);
  EXPECT_EQ(c.forward, Key::Up);
  EXPECT_EQ(c.back, Key::Down);
  EXPECT_EQ(c.left, Key::Left);
  EXPECT_EQ(c.right, Key::Right);
  EXPECT_EQ(c.jump, Key::Enter);
  EXPECT_EQ(c.reload, Key::T);
  EXPECT_EQ(c.grenade, Key::Q);
  EXPECT_EQ(c.sprint, Key::LeftControl);

  const shooter::ControlSettings defaults = ControlsSettings{}.ToControlSettings();
  // Built with the input code's own defaults, to catch the two sets of defaults drifting apart.
  const shooter::ControlSettings kit;
  EXPECT_EQ(defaults.forward, kit.forward);
  EXPECT_EQ(defaults.sprint, kit.sprint);
  EXPECT_FLOAT_EQ(defaults.mouseSensitivity, kit.mouseSensitivity) << "the kit's defaults are ours";
}

TEST(SettingRange, EveryStepSurvivesTheTripThroughTheSliderAndPositionsOutsideItClamp) {
  for (const SettingRange& range : {kMouseSensitivityRange, kFieldOfViewRange}) {
    // Rounded, because the float quotient can land just under a whole number and plain truncation
    // would then drop the last step.
    const int steps = static_cast<int>(std::lround((range.max - range.min) / range.step));
    for (int i = 0; i <= steps; ++i) {
      const float value = range.min + static_cast<float>(i) * range.step;
      // A tenth of a step is far tighter than the distance to a neighbouring step, so a value that
      // comes back one step off fails.
      EXPECT_NEAR(range.FromSlider(range.ToSlider(value)), value, range.step / 10) << value;
    }
    EXPECT_FLOAT_EQ(range.FromSlider(0), range.min);
    EXPECT_FLOAT_EQ(range.FromSlider(1), range.max);
    EXPECT_FLOAT_EQ(range.FromSlider(-3), range.min);
    EXPECT_FLOAT_EQ(range.FromSlider(7), range.max);
    // A slider position that is not a number gives the lower bound, not NaN.
    EXPECT_FLOAT_EQ(range.FromSlider(kNaN), range.min);
    EXPECT_TRUE(range.Contains(range.defaultValue));
  }
  // Positions are mapped linearly and then snapped to a step: 0.01 + 0.25 * 0.99 = 0.2575 becomes
  // 0.26. The comparison is exact on purpose, as a sum of steps could differ from the literal in
  // its last bit.
  EXPECT_EQ(kMouseSensitivityRange.FromSlider(0.25f), 0.26f) << "the float nearest the decimal, as stored";
  EXPECT_EQ(kMouseSensitivityRange.FromSlider(0.111f), 0.12f);
  EXPECT_FLOAT_EQ(kFieldOfViewRange.FromSlider(0.5f), 85.0f);
  // 60 + 0.312 * 50 = 75.6, which snaps to 76.
  EXPECT_FLOAT_EQ(kFieldOfViewRange.FromSlider(0.312f), 76.0f) << "whole degrees";
}

TEST(KeyLabel, KeysReadAsThePlayerSeesThemOnTheKeyboard) {
  // Labels are for display and differ from the names kept in the profile: left control is stored
  // as "ctrl" but shown as "Ctrl".
  const std::pair<Key, const char*> cases[] = {
      {Key::W, "W"},   {Key::Num0, "0"},      {Key::Space, "Space"},         {Key::LeftShift, "Shift"},
      {Key::F1, "F1"}, {Key::F11, "F11"},     {Key::Backspace, "Backspace"}, {Key::LeftControl, "Ctrl"},
      {Key::Up, "Up"}, {Key::Enter, "Enter"},
  };
  for (const auto& [key, label] : cases) EXPECT_EQ(KeyLabel(key), label);
}

}  // namespace
