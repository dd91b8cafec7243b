/*
 * Drives the app's text console with command lines and compares the exact answers and their effect
 * on the engine. The fixture loads a small scene, and Run executes one command and returns what it
 * wrote. The console is given a callback that steps the test world by one frame, so commands that
 * take time move the same engine the checks look at. The tests build on this with covering
 * screens, a modal dialog, a full-screen ad, saved values, the clock and a table of bad input.
 */
#include <cctype>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/console.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

// A small screen: a panel with a title, a counter button, a disabled button and a volume slider.
struct ConsoleFixture : ::testing::Test {
  ConsoleFixture() : console(w.engine, [this] { w.Frames(1); }) {
    w.engine.scenes().Register(0, "Demo", [this](engine::Engine& e) {
      auto& panel = e.CreateObject("main_panel");
      panel.AddComponent<ui::RectTransform>().Stretch();
      panel.AddComponent<ui::Panel>();
      auto& title = panel.CreateChild("title");
      title.AddComponent<ui::RectTransform>().Place(0, 0, 400, 40);
      // The quotes in the text make the listing prove that it escapes them.
      title.AddComponent<ui::Text>().text = "Say \"hi\"";
      auto& add = panel.CreateChild("addOne");
      add.AddComponent<ui::RectTransform>().Place(0, 50, 200, 40);
      auto& button = add.AddComponent<ui::Button>();
      button.label = "Add";
      button.AddListener([this] { ++clicks; });
      auto& off = panel.CreateChild("locked");
      off.AddComponent<ui::RectTransform>().Place(0, 100, 200, 40);
      auto& locked = off.AddComponent<ui::Button>();
      locked.label = "Locked";
      locked.interactable = false;
      // The disabled button has a listener as well, so a press that wrongly got through would show
      // in clicks.
      locked.AddListener([this] { ++clicks; });
      auto& slider_object = panel.CreateChild("volume");
      slider_object.AddComponent<ui::RectTransform>().Place(0, 150, 200, 20);
      slider_object.AddComponent<ui::Slider>().AddListener([this](float v) { last_slide = v; });
      auto& bar = panel.CreateChild("bar");
      bar.AddComponent<ui::RectTransform>().Place(0, 180, 200, 20);
      bar.AddComponent<ui::Image>().fillAmount = 0.5f;
      auto& hidden = panel.CreateChild("hidden");
      hidden.AddComponent<ui::RectTransform>().Place(0, 200, 200, 20);
      // Shares its label with addOne but is inactive, so a search by label must skip it.
      hidden.AddComponent<ui::Button>().label = "Add";
      hidden.SetActive(false);
    });
    w.engine.LoadScene(0);
    // Runs a frame after the load, so that the first command finds the scene in place.
    w.Frames(1);
  }

  std::string Run(const std::string& line) {
    std::ostringstream out;
    console.Execute(line, out);
    return out.str();
  }

  int clicks = 0;
  // Starts at a value that no test slides to, so a missing notification is noticed.
  float last_slide = -1;
  // Must stay above console: members are built in this order, and console's constructor receives
  // w.engine.
  TestWorld w;
  app::Console console;
};

// Each level of depth adds two spaces, and the inactive button does not appear at all.
TEST_F(ConsoleFixture, ScreenListsVisibleWidgetsInScreenOrderIndentedByDepth) {
  EXPECT_EQ(Run("screen"),
            "panel main_panel\n"
            "  text title \"Say \\\"hi\\\"\"\n"
            "  button addOne \"Add\"\n"
            "  button locked \"Locked\" disabled\n"
            "  slider volume 0.00\n"
            "  image bar fill=0.50\n");
}

TEST_F(ConsoleFixture, PressClicksByNameOrLabelAsAPlayerWould) {
  EXPECT_EQ(Run("press addOne"), "pressed addOne\n");
  EXPECT_EQ(Run("press Add"), "pressed addOne\n") << "the hidden button with the same label is not visible";
  EXPECT_EQ(clicks, 2);
  // Pressing a disabled button is a normal answer, not an error, but clicks must stay at 2.
  EXPECT_EQ(Run("press Locked"), "pressed locked (not interactable: nothing happens)\n");
  EXPECT_EQ(clicks, 2);
}

TEST_F(ConsoleFixture, AButtonCoveredByAnotherScreenCannotBePressed) {
  auto& cover = w.engine.CreateObject("cover");
  // Stretched over the screen and created after the panel, so it lies on top of addOne.
  cover.AddComponent<ui::RectTransform>().Stretch();
  cover.AddComponent<ui::Panel>();
  EXPECT_EQ(Run("press addOne"), "error: addOne is covered by cover\n");
  EXPECT_EQ(clicks, 0);
  // Taking the cover away makes the same press work, which shows that it was the only obstacle.
  cover.SetActive(false);
  EXPECT_EQ(Run("press addOne"), "pressed addOne\n");
  EXPECT_EQ(clicks, 1);
}

TEST_F(ConsoleFixture, AModalDialogTakesTouchesEvenOutsideItsOwnRect) {
  auto& dialog = w.engine.CreateObject("dialog");
  // The dialog starts at x 600 while addOne ends at x 200. The two do not overlap, so only the
  // modal flag can block the press.
  dialog.AddComponent<ui::RectTransform>().Place(600, 300, 200, 100);  // far from addOne
  dialog.AddComponent<ui::Panel>().modal = true;
  auto& ok = dialog.CreateChild("ok");
  ok.AddComponent<ui::RectTransform>().Place(10, 10, 100, 40);
  // Adds 10 rather than 1 so that the total tells the buttons apart: 10 means only ok ran, 11
  // would mean addOne was clicked too.
  ok.AddComponent<ui::Button>().AddListener([this] { clicks += 10; });
  EXPECT_EQ(Run("press addOne"), "error: addOne is covered by dialog\n");
  EXPECT_EQ(Run("press ok"), "pressed ok\n") << "the dialog's own buttons still work";
  EXPECT_EQ(clicks, 10);
}

TEST_F(ConsoleFixture, AFullScreenAdTakesPressesAndTheBackKeyClosesIt) {
  // The first callback names what covers the game, and the second is what the back key runs to
  // close it. Both refer to the local ad_up, so the console may use them only while this test
  // runs.
  bool ad_up = true;
  console.SetFullScreenCover([&] { return ad_up ? std::string("rewarded ad") : std::string(); },
                             [&] { ad_up = false; });
  EXPECT_EQ(Run("press addOne"), "error: addOne is covered by the rewarded ad (ad watch / ad close)\n");
  // Other keys are refused while the ad is up; Escape is the exception below.
  EXPECT_EQ(Run("key space"), "error: the rewarded ad covers the game (ad watch / ad close)\n");
  EXPECT_EQ(Run("key escape"), "key escape (closed the rewarded ad early)\n");
  EXPECT_FALSE(ad_up);
  EXPECT_EQ(Run("press addOne"), "pressed addOne\n");
  EXPECT_EQ(clicks, 1);
}

TEST_F(ConsoleFixture, SlideDragsTheSliderAndNotifies) {
  EXPECT_EQ(Run("slide volume 0.3"), "slider volume 0.30\n");
  // The listener must receive the value as well, not just the printed answer.
  EXPECT_FLOAT_EQ(last_slide, 0.3f);
}

TEST_F(ConsoleFixture, WaitAndFramesAdvanceHeadlessTime) {
  const auto before = w.engine.time().frameCount;
  Run("wait 1");
  // One second is 60 frames of 1/60 second. The second check counts from the same start, hence 60
  // + 5 = 65.
  EXPECT_EQ(w.engine.time().frameCount - before, 60u);
  Run("frames 5");
  EXPECT_EQ(w.engine.time().frameCount - before, 65u);
}

TEST_F(ConsoleFixture, ProfileClockSceneAndLogAnswer) {
  w.profile->SetInt("XP", 120);
  w.profile->SetFloat("savedVolume", 0.3f);
  w.profile->SetString("Coming_From_GP", "Yes");
  // With names given, the answer follows their order and reports an unknown one as absent.
  EXPECT_EQ(Run("profile XP savedVolume Coming_From_GP nothing"),
            "XP = 120\nsavedVolume = 0.3\nComing_From_GP = \"Yes\"\nnothing absent\n");
  // Without names every entry is listed, sorted by character code, so capitals come before the
  // lower-case savedVolume.
  EXPECT_EQ(Run("profile"), "Coming_From_GP = \"Yes\"\nXP = 120\nsavedVolume = 0.3\n");
  EXPECT_EQ(Run("clock set 2026-03-01T08:00:00"), "clock 2026-03-01T08:00:00\n");
  EXPECT_EQ(Run("clock advance 3600"), "clock 2026-03-01T09:00:00\n");
  // One hour before the end of year 9999: advancing 7200 seconds would reach 01:00 in year 10000,
  // so the command is refused and the clock keeps its value.
  EXPECT_EQ(Run("clock set 9999-12-31T23:00:00"), "clock 9999-12-31T23:00:00\n");
  EXPECT_EQ(
      Run("clock advance 7200"),
      "error: clock advance 7200 would leave the years 1 to 9999 (the clock stays at 9999-12-31T23:00:00)\n");
  EXPECT_EQ(Run("clock"), "clock 9999-12-31T23:00:00\n");
  EXPECT_EQ(Run("scene"), "Demo\n");
  w.log.Write("hello");
  EXPECT_EQ(Run("log 1"), "hello\n");
}

// Only the start of the error is compared, so the rest of a message may be reworded without
// touching the table.
struct BadInput {
  const char* line;
  const char* error_start;
};

// ConsoleFixture already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ConsoleErrors : public ConsoleFixture, public ::testing::WithParamInterface<BadInput> {};

TEST_P(ConsoleErrors, AnswerOneErrorLineAndChangeNothing) {
  const auto frames = w.engine.time().frameCount;
  const std::string answer = Run(GetParam().line);
  // rfind from position 0 can match only at the very start, so a result of 0 means that the answer
  // begins with the expected text.
  EXPECT_EQ(answer.rfind(GetParam().error_start, 0), 0u) << answer;
  EXPECT_EQ(std::count(answer.begin(), answer.end(), '\n'), 1);
  // A rejected command must not have stepped a frame or clicked a button before it failed.
  EXPECT_EQ(w.engine.time().frameCount, frames);
  EXPECT_EQ(clicks, 0);
}

// Some lines are well formed but impossible: 2 is outside the slider's range, 30 February does not
// exist, and "hidden" names a button that is there but inactive.
INSTANTIATE_TEST_SUITE_P(App, ConsoleErrors,
                         ::testing::Values(BadInput{"jump", "error: unknown command"},
                                           BadInput{"press nothing", "error: no visible button"},
                                           BadInput{"press hidden", "error: no visible button"},
                                           BadInput{"press", "error: usage"},
                                           BadInput{"slide volume 2", "error: usage"},
                                           BadInput{"slide nothing 0.5", "error: no visible slider"},
                                           BadInput{"key banana", "error: unknown key"},
                                           BadInput{"wait soon", "error: usage"},
                                           BadInput{"frames -3", "error: usage"},
                                           BadInput{"clock set 2026-02-30T00:00:00", "error: usage"},
                                           BadInput{"log many", "error: usage"}),
                         [](const ::testing::TestParamInfo<BadInput>& info) {
                           // Test names may hold only letters, digits and underscores, and must be
                           // unique. Other characters become underscores, and the index keeps
                           // similar lines apart: "frames -3" at index 8 becomes frames__3_8.
                           std::string name;
                           for (const char* c = info.param.line; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name + "_" + std::to_string(info.index);
                         });

TEST_F(ConsoleFixture, KeyPressesForOneFrame) {
  // Counts the frames in which the key reads as newly pressed.
  struct BackWatcher : engine::Behaviour {
    int backs = 0;
    void Update() override {
      if (engine().input().GetKeyDown(engine::Key::Escape)) ++backs;
    }
  };
  auto& watcher = w.engine.CreateObject("watcher").AddComponent<BackWatcher>();
  EXPECT_EQ(Run("key escape"), "key escape\n");
  Run("frames 3");
  // One count after the key command and three more frames: the press lasts a single frame and does
  // not stick.
  EXPECT_EQ(watcher.backs, 1);
}

TEST_F(ConsoleFixture, QuitEndsTheConsole) {
  EXPECT_FALSE(console.quit());
  Run("quit");
  // The command only has to raise this flag; the code that feeds the console reads it to know when
  // to stop.
  EXPECT_TRUE(console.quit());
}

TEST(ConsoleSplit, KeepsQuotedWordsTogether) {
  // The quotes are removed, and the double space does not produce an extra word.
  EXPECT_EQ(app::Console::Split("press \"Get Coins\"  now"),
            (app::Console::Args{"press", "Get Coins", "now"}));
}

}  // namespace
