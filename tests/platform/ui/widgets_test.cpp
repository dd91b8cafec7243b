/*
 * Exercises layout, buttons, sliders, images and the lookup of buttons on screen, each in its own
 * test world. Objects are built directly with the components under test, and clicks and value
 * changes are made by calling the widget, so no pointer input is involved. Most checks read a
 * result straight after the call, without stepping a frame.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_query.h"
#include "platform/ui/widgets.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

TEST(RectTransform, LaysOutThroughParentsAndScalesAroundTheCentre) {
  TestWorld w;
  auto& dialog = w.engine.CreateObject("dialog");
  dialog.AddComponent<ui::RectTransform>().Centre(0.5f, 0.5f, 400, 200);
  auto& ok = dialog.CreateChild("ok");
  auto& rt = ok.AddComponent<ui::RectTransform>();
  // Equal anchors pin the child to one point, the middle of the dialog's bottom edge, and the
  // offsets then give its size. The dialog spans 440 to 840 across and 260 to 460 down, so the
  // anchor is (640, 460) and the child starts at (590, 400), 100 by 40.
  rt.anchorMin = {0.5f, 1.0f};
  rt.anchorMax = {0.5f, 1.0f};
  rt.offsetMin = {-50, -60};
  rt.offsetMax = {50, -20};
  ui::Rect r = rt.canvasRect();
  EXPECT_FLOAT_EQ(r.x, 590);
  EXPECT_FLOAT_EQ(r.y, 400);
  EXPECT_FLOAT_EQ(r.w, 100);
  EXPECT_FLOAT_EQ(r.h, 40);
  // Scaling keeps the centre at 640 and shrinks both sides around it: the width goes from 100 to
  // 80.
  ok.transform().localScale = {0.8f, 0.8f, 0.8f};
  r = rt.canvasRect();
  EXPECT_FLOAT_EQ(r.w, 80);
  EXPECT_FLOAT_EQ(r.center().x, 640);
}

TEST(Button, RunsItsActionsOnlyWhenActiveEnabledAndInteractable) {
  TestWorld w;
  auto& o = w.engine.CreateObject("b");
  o.AddComponent<ui::RectTransform>();
  auto& b = o.AddComponent<ui::Button>();
  int clicks = 0;
  b.AddListener([&] { ++clicks; });
  struct Step {
    bool active, enabled, interactable, ran;
  };
  // After the first step, each one switches off a single condition, so a refusal can be traced to
  // that condition alone.
  for (const Step s : {Step{true, true, true, true}, Step{true, true, false, false},
                       Step{true, false, true, false}, Step{false, true, true, false}}) {
    o.SetActive(s.active);
    b.SetEnabled(s.enabled);
    b.interactable = s.interactable;
    const int before = clicks;
    EXPECT_EQ(b.Click(), s.ran);
    EXPECT_EQ(clicks - before, s.ran ? 1 : 0);
  }
}

TEST(Button, AnActionThatHidesTheButtonStillLetsTheOtherActionsOfThatClickRun) {
  TestWorld w;
  auto& o = w.engine.CreateObject("b");
  auto& b = o.AddComponent<ui::Button>();
  int second = 0;
  // Registered first, so the button is already hidden when the second action's turn comes.
  b.AddListener([&] { o.SetActive(false); });
  b.AddListener([&] { ++second; });
  b.Click();
  EXPECT_EQ(second, 1);
}

TEST(Button, TheLabelIsItsOwnOrItsFirstTextChilds) {
  TestWorld w;
  auto& o = w.engine.CreateObject("b");
  auto& b = o.AddComponent<ui::Button>();
  // The child's text stands in only while the button's own label is unset; setting the label below
  // takes precedence over it.
  o.CreateChild("Text").AddComponent<ui::Text>().text = "Play";
  EXPECT_EQ(b.displayLabel(), "Play");
  b.label = "Go";
  EXPECT_EQ(b.displayLabel(), "Go");
}

TEST(Slider, NotifiesOnlyWhenTheClampedValueChanges) {
  TestWorld w;
  auto& s = w.engine.CreateObject("s").AddComponent<ui::Slider>();
  std::vector<float> seen;
  s.AddListener([&](float v) { seen.push_back(v); });
  s.SetValue(0.5f);
  s.SetValue(0.5f);
  s.SetValue(7.0f);
  s.SetValue(std::nanf(""));  // a damaged setting
  s.SetValueWithoutNotify(0.2f);
  // The repeated 0.5 adds nothing, 7 is clamped to 1, NaN becomes 0, and the silent change to 0.2
  // reaches the value but not the listener.
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f, 0.0f}));
  EXPECT_FLOAT_EQ(s.value(), 0.2f);
}

TEST(ScreenQuery, FindsTheFirstVisibleButtonInScreenOrder) {
  TestWorld w;
  // Returns the object by reference so that a caller can hide it in the same expression.
  auto make = [&](const char* name, const char* label) -> engine::GameObject& {
    auto& o = w.engine.CreateObject(name);
    o.AddComponent<ui::RectTransform>();
    o.AddComponent<ui::Button>().label = label;
    return o;
  };
  make("first", "OK").SetActive(false);
  make("second", "OK");
  make("third", "OK");
  ui::Button* b = ui::FindVisibleButton(w.engine, "OK");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->gameObject().name(), "second");
  // All three buttons are labelled OK, so this match comes from the object's name. The hidden one
  // is not found by its name either.
  EXPECT_EQ(ui::FindVisibleButton(w.engine, "third")->gameObject().name(), "third");
  EXPECT_EQ(ui::FindVisibleButton(w.engine, "first"), nullptr);
}

TEST(Image, NativeSizeKeepsTheCentre) {
  TestWorld w;
  auto& o = w.engine.CreateObject("i");
  auto& rt = o.AddComponent<ui::RectTransform>().Place(100, 100, 10, 10);
  auto& img = o.AddComponent<ui::Image>();
  img.sprite = {"lock", {40, 20}};
  img.SetNativeSize();
  const ui::Rect r = rt.canvasRect();
  EXPECT_FLOAT_EQ(r.w, 40);
  EXPECT_FLOAT_EQ(r.h, 20);
  // The centre was 100 + 10 / 2 = 105, so a width of 40 must run from 85 to 125; growing from the
  // corner would move the centre to 120.
  EXPECT_FLOAT_EQ(r.center().x, 105);
}

}  // namespace
