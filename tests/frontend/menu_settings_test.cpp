/*
 * Works the menu's settings, about, store and back-key controls and reads the results from the
 * engine's quality values, the log, the device's recorded calls and the number of clicks played.
 * The fixture loads the menu scene for each test without starting ads, so tests that need a loaded
 * ad or an altered scene build their own world. A button can be pressed only while it is visible,
 * which is why the dialog is opened first. Click counts are taken after that, so they cover just
 * the press under test.
 */
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "profile/my_game_constants.h"
#include "profile/sound_manager_script.h"
#include "scenes/main_menu_content.h"
#include "scenes/menu_world.h"

namespace {

using menu_testing::MenuWorld;

struct MenuFixture : ::testing::Test {
  MenuFixture() {
    game.w.engine.LoadScene("MainMenu");
    // The menu needs a frame after loading to start before a test can use it.
    game.Frames(1);
  }
  // The device records each call as text, and a link as "open " followed by its address. Finding
  // the prefix at position 0 selects those calls, and cutting 5 characters leaves the address, in
  // the order opened.
  std::vector<std::string> OpenedLinks() const {
    std::vector<std::string> links;
    for (const auto& call : game.w.device.calls)
      if (call.rfind("open ", 0) == 0) links.push_back(call.substr(5));
    return links;
  }
  MenuWorld game;
};

struct QualityCase {
  int choice;
  int level, vSync, antiAliasing;
  const char* low;
  const char* medium;
  const char* high;
};

class QualityButton : public MenuFixture, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityButton, SetsTheEngineQualityAndTheButtonLooksAndAlwaysClicks) {
  const QualityCase& c = GetParam();
  ASSERT_TRUE(game.Press("settingsDialoug(true)"));
  const int clicks = game.ClicksPlayed();
  const std::string name = "changeQuality_Settings(" + std::to_string(c.choice) + ")";
  // Press returns false when it finds no such button, so choices 0 and 7 reach the handler
  // directly and still have to play their click.
  if (!game.Press(name)) game.Menu()->changeQuality_Settings(c.choice);  // a choice no button offers
  EXPECT_EQ(game.ClicksPlayed(), clicks + 1);
  // Choice 2 and an unknown choice both end at level 3 with the medium look. Vertical sync tells
  // them apart: choice 2 turns it off, while 0 and 7 leave the starting value of 1.
  const auto& q = game.w.engine.quality();
  EXPECT_EQ(q.level, c.level);
  EXPECT_EQ(q.vSyncCount, c.vSync);
  EXPECT_EQ(q.antiAliasing, c.antiAliasing);
  EXPECT_EQ(q.expensiveChanges, 0) << "the cheap switch";
  EXPECT_EQ(game.Menu()->lowButton->sprite.name, c.low);
  EXPECT_EQ(game.Menu()->mediumButton->sprite.name, c.medium);
  EXPECT_EQ(game.Menu()->highButton->sprite.name, c.high);
}

// The engine starts at level 3 with vertical sync; the looks start on medium.
INSTANTIATE_TEST_SUITE_P(
    Menu, QualityButton,
    ::testing::Values(QualityCase{1, 1, 0, 0, "lowButton_on", "mediumButton_off", "highButton_off"},
                      QualityCase{2, 3, 0, 0, "lowButton_off", "mediumButton_on", "highButton_off"},
                      QualityCase{3, 5, 0, 1, "lowButton_off", "mediumButton_off", "highButton_on"},
                      QualityCase{7, 3, 1, 0, "lowButton_off", "mediumButton_on", "highButton_off"},
                      QualityCase{0, 3, 1, 0, "lowButton_off", "mediumButton_on", "highButton_off"}),
    [](const auto& info) { return "Choice" + std::to_string(info.param.choice); });

struct LinkCase {
  const char* dialog;  // button that opens the dialog holding the link, or nullptr for the main panel
  const char* button;
  const char* link;
  // Clicks expected from the link button alone. It is 0 for visitGooglePlus, which opens its link
  // without a sound.
  int clicks;
};

class LinkButton : public MenuFixture, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkButton, OpensItsLinkThroughTheDevice) {
  const LinkCase& c = GetParam();
  if (c.dialog) {
    ASSERT_TRUE(game.Press(c.dialog));
  }
  const int clicks = game.ClicksPlayed();
  ASSERT_TRUE(game.Press(c.button));
  // Comparing the whole list also shows that opening the dialog opened no link of its own.
  EXPECT_EQ(OpenedLinks(), std::vector<std::string>{c.link});
  EXPECT_EQ(game.ClicksPlayed(), clicks + c.clicks);
}

using namespace main_menu_content;
INSTANTIATE_TEST_SUITE_P(
    Menu, LinkButton,
    ::testing::Values(
        LinkCase{nullptr, "moreAppsButton", kDeveloperPageLink, 1},
        LinkCase{"settingsDialoug(true)", "privacyButton_Click", kPrivacyLink, 1},
        LinkCase{"settingsDialoug(true)", "visitFacebook", kFacebookLink, 1},
        LinkCase{"settingsDialoug(true)", "visitYoutube", kYouTubeLink, 1},
        LinkCase{"settingsDialoug(true)", "visitTwitter", kTwitterLink, 1},
        LinkCase{"settingsDialoug(true)", "visitGooglePlus", kGooglePlusLink, 0},
        LinkCase{"aboutUsDialoug(true)", "aboutUsDialoug_InteractiveButtons[0]", kFacebookLink, 1},
        LinkCase{"aboutUsDialoug(true)", "aboutUsDialoug_InteractiveButtons[1]", kYouTubeLink, 1},
        LinkCase{"aboutUsDialoug(true)", "aboutUsDialoug_InteractiveButtons[2]", kTwitterLink, 1}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so the rest is stripped:
      // aboutUsDialoug_InteractiveButtons[0] becomes aboutUsDialougInteractiveButtons0. The index
      // survives, which keeps the names unique.
      std::string name = info.param.button;
      // isalnum is undefined for negative values, hence the cast to unsigned char.
      std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
      return name;
    });

TEST_F(MenuFixture, OnlyWebAndMailLinksAreOpenedAndAnythingElseIsLoggedAndRefused) {
  // An accepted scheme is not enough by itself: it has to stand at the very start, and an https
  // link that contains a space is refused too.
  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "-https://steeldrop.example",
                          "https://steeldrop.example/a b", "https://steeldrop.example/$(reboot)\n", ""})
    game.Menu()->openCrossPromotion(bad);
  EXPECT_TRUE(OpenedLinks().empty());
  EXPECT_TRUE(game.w.log.Contains(
      "Refused to open link \"javascript:alert(1)\": only http, https and mailto links are opened"));
  game.Menu()->openCrossPromotion("mailto:team@steeldrop.example");
  game.Menu()->openCrossPromotion("http://steeldrop.example/more");
  // The list holds just the two accepted links, in call order, so the refused ones left no trace
  // on the device.
  EXPECT_EQ(OpenedLinks(),
            (std::vector<std::string>{"mailto:team@steeldrop.example", "http://steeldrop.example/more"}));
}

TEST_F(MenuFixture, TheSettingsDialogHidesTheRateButtonOnceTheRatingWasAnsweredAndClosingHidesTheBanner) {
  ASSERT_TRUE(game.Press("settingsDialoug(true)"));
  EXPECT_TRUE(game.Shown("settings_Dialoug"));
  EXPECT_TRUE(game.Shown("rateusButton"));
  EXPECT_TRUE(game.w.log.Contains("Nimbo Plugin::ShowLargeBanner Called"));
  ASSERT_TRUE(game.Press("settingsDialoug(false)"));
  EXPECT_FALSE(game.Shown("settings_Dialoug"));
  EXPECT_TRUE(game.w.log.Contains("Nimbo Plugin::HideLargeBanner Called"));
  // Written while the dialog is closed; the rate button's visibility is decided when the dialog
  // opens again.
  game.w.profile->SetInt(MyGameConstants::ratePref, 1);
  ASSERT_TRUE(game.Press("Settings"));
  EXPECT_FALSE(game.Shown("rateusButton"));
  EXPECT_FALSE(game.Press("Rate Us")) << "a hidden button cannot be pressed";
}

TEST_F(MenuFixture, TheAboutDialogShowsTheStudioTextAndItsSocialButtons) {
  ASSERT_TRUE(game.Press("About"));
  EXPECT_EQ(game.TextOf("aboutUs_Text_UI"), kAboutText);
  EXPECT_TRUE(game.Shown("aboutUsDialoug_InteractiveButtons[2]"));
  ASSERT_TRUE(game.Press("aboutUsDialoug(false)"));
  EXPECT_FALSE(game.Shown("aboutUs_Dialoug"));
}

TEST(MenuAbout, TheSocialButtonsAreHiddenWhenTheSceneTurnsThemOff) {
  MenuWorld game;
  // Runs the real builder and then changes the flag, before the menu starts. The fixture would be
  // too late for this, as its constructor has already loaded the scene.
  game.w.engine.scenes().Register(1, "MainMenu", [](engine::Engine& e) {
    BuildMainMenuScene(e);
    e.Find("Canvas")->GetComponent<Menus_Script_Handler>()->showSocialMediaButtons = false;
  });
  game.w.engine.LoadScene("MainMenu");
  game.Frames(1);
  ASSERT_TRUE(game.Press("About"));
  for (const auto& button : game.Menu()->aboutUsDialoug_InteractiveButtons)
    EXPECT_FALSE(button->activeSelf());
  EXPECT_TRUE(game.Shown("aboutUs_Text_UI"));
}

TEST_F(MenuFixture, TheBackKeyAsksForAnInterstitialAndNeverQuits) {
  game.w.engine.input().QueueKeyDown(engine::Key::Escape);
  game.Frames(2);
  EXPECT_EQ(game.w.log.Count("Interstitial Call Sent Now Show Ad = AppExit Interstitial"), 1u);
  EXPECT_EQ(game.w.log.Count("Nimbo Plugin::InterstitialAd Called"), 1u);
  EXPECT_FALSE(game.w.device.quitRequested());
  EXPECT_EQ(game.w.engine.activeSceneName(), "MainMenu");

  // The log keeps earlier lines, so a count that stays at 1 shows that the second key press asked
  // for nothing.
  game.Menu()->inLevelSelection = true;
  game.w.engine.input().QueueKeyDown(engine::Key::Escape);
  game.Frames(1);
  EXPECT_EQ(game.w.log.Count("Interstitial Call Sent Now Show Ad = AppExit Interstitial"), 1u)
      << "not while a level selection is open";
}

TEST(MenuBackKey, ShowsALoadedInterstitial) {
  MenuWorld game;
  // The fixture's plain scene load only gets as far as the request; an interstitial that really
  // opens needs the ads started first.
  game.StartGameWithAds();
  game.w.engine.input().QueueKeyDown(engine::Key::Escape);
  game.Frames(2);
  EXPECT_TRUE(game.w.log.Contains("Nimbo Plugin:: AdMobManager:: HandleInterstitialAdOpened event received"));
}

TEST_F(MenuFixture, WithoutASoundManagerEveryScreenStillWorksSilently) {
  game.w.engine.Destroy(SoundManager_Script::_instance->gameObject());
  // Lets the destruction take effect before the instance reference is checked.
  game.Frames(1);
  ASSERT_FALSE(SoundManager_Script::_instance);
  // Drops the sounds from before the manager was destroyed, so the check at the end covers only
  // what follows.
  game.w.audio.events.clear();

  ASSERT_TRUE(game.Press("settingsDialoug(true)"));
  ui::FindVisibleSlider(game.w.engine, "volumeSilder")->SetValue(0.2f);
  ui::FindVisibleSlider(game.w.engine, "musicSilder")->SetValue(0.9f);
  ASSERT_TRUE(game.Press("changeQuality_Settings(3)"));
  EXPECT_EQ(game.w.engine.quality().level, 5);
  // Closing comes last because the other buttons are inside the dialog. Five of the seven open a
  // link; rating and closing do not, which gives the 5 below.
  for (const char* button : {"rateusButton", "privacyButton_Click", "visitFacebook", "visitYoutube",
                             "visitTwitter", "visitGooglePlus", "settingsDialoug(false)"})
    EXPECT_TRUE(game.Press(button)) << button;
  EXPECT_EQ(OpenedLinks().size(), 5u);
  ASSERT_TRUE(game.Press("aboutUsDialoug(true)"));
  EXPECT_TRUE(game.Shown("aboutUs_Dialoug"));
  ASSERT_TRUE(game.Press("aboutUsDialoug(false)"));
  ASSERT_TRUE(game.Press("openStore"));
  EXPECT_TRUE(game.Shown("StorePanel"));
  // No ad is ready to pay here, so the press only leaves the pending mark that
  // RewardedVideoComplete turns into 100 coins further down.
  ASSERT_TRUE(game.Press("RewardedVideoCoins(2)"));
  ASSERT_TRUE(game.Press("closeStore"));
  ASSERT_TRUE(game.Press("moreAppsButton"));
  ASSERT_TRUE(game.Press("LockImageMode"));
  EXPECT_TRUE(game.Shown("ModeUnlockText"));
  game.Menu()->RewardedVideoComplete();  // the pending coins video pays
  EXPECT_EQ(game.TextOf("TotalCoinsText"), "100");
  ASSERT_TRUE(game.Press("playButton_new"));
  EXPECT_FALSE(game.Shown("main_menu_screen"));
  // Gives the delayed steps behind the play button time to run, so a sound they started would be
  // caught as well.
  game.Wait(3);
  EXPECT_TRUE(game.w.audio.events.empty());
}

}  // namespace
