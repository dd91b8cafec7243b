/*
 * Drives the character screen's first-visit tutorial through the menu's buttons and checks the
 * state after each press: Started on opening, Confirming after Buy, Confirmed after Yes, Off after
 * OK. Each test takes a Screen as its parameter, so the normal and the Halloween screen must
 * behave alike. A test builds its own MenuWorld, sets the profile values it needs, then opens the
 * menu and the screen in that order. The flag under firstVisitKey carries the visit from one
 * showing to the next, and the later tests leave the tutorial at different steps to check that it
 * does not come back.
 */
#include <string>

#include <gtest/gtest.h>

#include "loadout/characters/characters_world.h"
#include "platform/store/store_test_util.h"

namespace {

using namespace characters_testing;
using Step = CharacterScreen::Walkthrough;

class Walkthrough : public ::testing::TestWithParam<Screen> {};

// The controls the walkthrough disables; Buy, Yes and OK stay live.
std::vector<engine::Ref<engine::GameObject>> LockedDuringWalkthrough(const CharacterScreen& screen,
                                                                     bool halloween) {
  std::vector<engine::Ref<engine::GameObject>> buttons = {screen.backButton, screen.rightArrow,
                                                          screen.noButton, screen.watchVideoButton};
  // Select joins the list for the Halloween screen only; on the normal screen its interactable
  // state goes unchecked.
  if (halloween) buttons.push_back(screen.selectButton);
  return buttons;
}

TEST_P(Walkthrough, UnlocksCharacterZeroForFreeAndRunsOnce) {
  const Screen& s = GetParam();
  MenuWorld game;
  OpenMenu(game);
  CharacterScreen& screen = OpenScreen(game, s);

  EXPECT_EQ(screen.walkthrough(), Step::Started);
  EXPECT_TRUE(screen.isShowingTutorial);
  // The flag is stored before any button is pressed, so a tutorial cut short at a later step still
  // counts as seen.
  EXPECT_EQ(Stored(game, s.traits().firstVisitKey), 1) << "marked as soon as it starts";
  for (const auto& button : LockedDuringWalkthrough(screen, s.halloween)) EXPECT_FALSE(Interactable(button));
  EXPECT_TRUE(Interactable(screen.buyButton));
  EXPECT_TRUE(game.Shown("buyButton"));
  EXPECT_FALSE(game.Shown("selectButton"));
  EXPECT_FALSE(game.Shown("selectedImage"));
  EXPECT_TRUE(game.Shown("FreeOfCost"));
  EXPECT_TRUE(game.Shown("BackLockedHint"));
  EXPECT_EQ(game.TextOf("BackLockedHint"), "Pick your first soldier") << "why Back is disabled";
  EXPECT_TRUE(Pulsing(screen.buyButton));
  EXPECT_EQ(screen.buyButton->GetComponent<ui::Image>()->sprite, screen.UnlockSprite);

  ASSERT_TRUE(game.Press("buyButton"));
  EXPECT_EQ(screen.walkthrough(), Step::Confirming);
  EXPECT_EQ(screen.ConfirmationText->text, "You want to unlock this character?");
  EXPECT_FALSE(Pulsing(screen.buyButton));
  // A stopped pulse must leave the button at scale 0.8, not at a size from the middle of the
  // animation.
  EXPECT_FLOAT_EQ(screen.buyButton->transform().localScale.x, 0.8f);
  EXPECT_TRUE(Pulsing(screen.yesButton));
  EXPECT_FALSE(game.Press("noButton")) << "the walkthrough cannot be declined";

  ASSERT_TRUE(game.Press("yesButton"));
  EXPECT_EQ(screen.walkthrough(), Step::Confirmed);
  EXPECT_TRUE(game.Shown("purchaseSuccessfulDialogue"));
  EXPECT_EQ(screen.PurchaseText->text, "Character Unlocked!");
  EXPECT_TRUE(game.Shown("selectButton"));
  EXPECT_FALSE(game.Shown("buyButton"));
  EXPECT_FALSE(Pulsing(screen.yesButton));
  EXPECT_TRUE(Pulsing(screen.okButton));

  ASSERT_TRUE(game.Press("okButton"));
  EXPECT_EQ(screen.walkthrough(), Step::Off);
  EXPECT_FALSE(screen.isShowingTutorial);
  EXPECT_FALSE(game.Shown("purchaseSuccessfulDialogue"));
  EXPECT_FALSE(game.Shown("FreeOfCost"));
  EXPECT_FALSE(game.Shown("BackLockedHint")) << "Back is live again";
  EXPECT_FALSE(Pulsing(screen.okButton));
  // The wording and the sprite of the free unlock must be put back, because the same dialogs and
  // button serve the paid characters afterwards.
  EXPECT_EQ(screen.ConfirmationText->text, "You want to buy this character?");
  EXPECT_EQ(screen.PurchaseText->text, "Character Purchased!");
  EXPECT_EQ(screen.buyButton->GetComponent<ui::Image>()->sprite, screen.BuySprite);
  for (const auto& button : LockedDuringWalkthrough(screen, s.halloween)) EXPECT_TRUE(Interactable(button));
  EXPECT_TRUE(game.Shown("selectButton"));
  EXPECT_TRUE(game.Shown("selectedImage")) << "character 0 is the last-selected one by default";
  EXPECT_FALSE(game.w.profile->HasKey(MyGameConstants::XP)) << "the unlock is free";
  // Character 0 becomes selectable without an ownership key being written, so no key here does not
  // mean locked.
  for (std::string_view key : s.traits().ownershipKeys) EXPECT_FALSE(game.w.profile->HasKey(key));

  ASSERT_TRUE(game.Press("backButton"));
  // The screen reference from the first opening is kept, so the checks below need Back to leave
  // that object alive.
  OpenScreen(game, s);
  EXPECT_EQ(screen.walkthrough(), Step::Off) << "once per profile";
  EXPECT_TRUE(Interactable(screen.backButton));
}

TEST_P(Walkthrough, RunsOnlyOnceEvenWhenTheAppClosesHalfWay) {
  const Screen& s = GetParam();
  // Declared before both worlds, so the directory outlives them and the profile file is still
  // there for the second one.
  store::testing::TempDir dir;
  const std::string path = (dir.path() / "profile.sqlite3").string();
  {
    // Leaving this scope destroys the first world while the screen is still at Confirming; the
    // second world opens the same profile file and finds the flag there.
    MenuWorld game(path);
    OpenMenu(game);
    OpenScreen(game, s);
    ASSERT_TRUE(game.Press("buyButton"));
    ASSERT_EQ(s.Get()->walkthrough(), Step::Confirming);
  }
  MenuWorld game(path);
  OpenMenu(game);
  CharacterScreen& screen = OpenScreen(game, s);
  EXPECT_EQ(screen.walkthrough(), Step::Off);
  EXPECT_FALSE(game.Shown("FreeOfCost"));
  EXPECT_FALSE(game.Shown("confirmationDialogue"));
  EXPECT_TRUE(Interactable(screen.backButton));
  EXPECT_TRUE(game.Shown("selectButton"));
  EXPECT_EQ(screen.ConfirmationText->text, "You want to buy this character?");
  EXPECT_EQ(screen.buyButton->GetComponent<ui::Image>()->sprite, screen.BuySprite);
}

TEST_P(Walkthrough, DoesNotWalkAwayFromTheFreeCharacterWhateverTheBalance) {
  const Screen& s = GetParam();
  MenuWorld game;
  // A balance that could tempt the screen to move on to a paid character: it must stay on
  // character 0, and the same 3100 after Yes shows that nothing was charged.
  game.w.profile->SetInt(MyGameConstants::XP, 3100);
  OpenMenu(game);
  CharacterScreen& screen = OpenScreen(game, s);
  EXPECT_EQ(screen.walkthrough(), Step::Started);
  EXPECT_EQ(screen.currentRobot, 0);
  ASSERT_TRUE(game.Press("buyButton"));
  ASSERT_TRUE(game.Press("yesButton"));
  EXPECT_EQ(Stored(game, MyGameConstants::XP), 3100);
  EXPECT_TRUE(game.Shown("selectButton")) << "the unlocked character is the one shown";
}

TEST_P(Walkthrough, LeftBeforeOkIsOverAtTheNextShowing) {
  const Screen& s = GetParam();
  MenuWorld game;
  game.w.profile->SetInt(MyGameConstants::isFirstTime, 1);
  game.w.profile->SetInt(MyGameConstants::isFirstTimeHorror, 1);
  OpenMenu(game);
  CharacterScreen& screen = OpenScreen(game, s);
  ASSERT_TRUE(game.Press("buyButton"));
  ASSERT_TRUE(game.Press("yesButton"));
  // OK is never pressed, so the tutorial is left at Confirmed with its dialog open, and the next
  // showing has to clean up both.
  screen.SelectClicked();  // Select is live under the success dialog
  game.Wait(0.2);
  ASSERT_TRUE(game.Press("backButton"));  // the level selection's
  OpenScreen(game, s);
  EXPECT_EQ(screen.walkthrough(), Step::Off);
  EXPECT_FALSE(game.Shown("purchaseSuccessfulDialogue"));
  EXPECT_TRUE(Interactable(screen.backButton));
  EXPECT_FALSE(game.Shown("BackLockedHint"));
  EXPECT_EQ(screen.PurchaseText->text, "Character Purchased!");
}

// Runs each test once per screen; ScreenName supplies the suffix, so the names must stay unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(Loadout, Walkthrough, ::testing::Values(kNormal, kHalloween), ScreenName);

}  // namespace
