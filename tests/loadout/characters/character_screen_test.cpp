/*
 * Drives the character selection screens of both campaigns by pressing their buttons in a
 * simulated menu, then checks what is shown, stored, logged and played. Each test builds its own
 * MenuWorld, skips the walkthrough, starts the menu and only then opens a screen, and the coin
 * balance has to be in the profile before that last step because the screen picks its opening
 * character from it. Most cases run once per campaign through a Screen parameter, which supplies
 * the profile keys and object names, so the same steps also show that one campaign's purchases and
 * choices leave the other's keys untouched.
 */
#include <algorithm>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "loadout/characters/characters_world.h"

namespace {

using namespace characters_testing;

// Which robotSprites are shown, as indices.
std::vector<int> ShownCharacters(const CharacterScreen& screen) {
  // Returns the full list rather than the first hit, so comparing it with a one-element vector
  // fails both when no sprite is active and when a previous one was left on.
  std::vector<int> shown;
  for (std::size_t i = 0; i < screen.robotSprites.size(); ++i)
    if (screen.robotSprites[i]->activeSelf()) shown.push_back(static_cast<int>(i));
  return shown;
}

// ------------------------------------------------------------------------------ walk from the balance

struct WalkCase {
  // Balance in the profile when the screen opens. The cases sit in pairs around a price, such as
  // 2199 and 2200, to pin that having exactly the price is enough.
  int coins;
  int normal;     // character the normal screen opens on
  int halloween;  // character the Halloween screen opens on
};

// Every screen is combined with every balance: 2 screens times 11 cases give 22 tests.
class WalkFromTheBalance : public ::testing::TestWithParam<std::tuple<Screen, WalkCase>> {};

TEST_P(WalkFromTheBalance, StepsRightToTheBestCharacterTheCoinsBuy) {
  const auto& [s, c] = GetParam();
  const int expected = s.halloween ? c.halloween : c.normal;
  MenuWorld game;
  SkipWalkthrough(game, s);
  game.w.profile->SetInt(MyGameConstants::XP, c.coins);
  OpenMenu(game);
  // Read after the menu is up, so that the difference below holds only the clicks made while
  // opening the screen.
  const int clicksBefore = game.ClicksPlayed();
  CharacterScreen& screen = OpenScreen(game, s);

  EXPECT_TRUE(game.Shown(s.object));
  EXPECT_FALSE(game.Shown("main_menu_screen"));
  EXPECT_EQ(screen.currentRobot, expected);
  EXPECT_EQ(ShownCharacters(screen), std::vector<int>{expected});
  EXPECT_EQ(screen.cost->text, std::to_string(screen.costDetails[static_cast<std::size_t>(expected)]));
  // With 6200 coins the screen opens on character 4, which makes 1 + 4 = 5 clicks. An opening on
  // character 0 leaves just the play button's click.
  EXPECT_EQ(game.ClicksPlayed() - clicksBefore, 1 + expected) << "the play button, then one per step";
  EXPECT_EQ(screen.leftArrow->activeSelf(), expected >= 1);
  // rightArrowUpTo is the last index that still shows the right arrow, hence the inclusive
  // comparison.
  EXPECT_EQ(screen.rightArrow->activeSelf(), expected <= screen.traits().rightArrowUpTo);
}

// The two expected columns part at 7400 coins: the Halloween screen opens on 5, the normal one on
// 0.
INSTANTIATE_TEST_SUITE_P(
    Loadout, WalkFromTheBalance,
    ::testing::Combine(::testing::Values(kNormal, kHalloween),
                       ::testing::Values(WalkCase{0, 0, 0}, WalkCase{2199, 0, 0}, WalkCase{2200, 1, 1},
                                         WalkCase{3099, 1, 1}, WalkCase{3100, 2, 2}, WalkCase{5000, 3, 3},
                                         WalkCase{6199, 3, 3}, WalkCase{6200, 4, 4}, WalkCase{7399, 4, 4},
                                         WalkCase{7400, 0, 5}, WalkCase{1000000, 0, 5})),
    [](const auto& info) {
      // The balance is part of the test name, so each WalkCase needs a different number of coins;
      // googletest rejects duplicate names.
      return std::string(std::get<0>(info.param).name) + std::to_string(std::get<1>(info.param).coins) +
             "Coins";
    });

// ------------------------------------------------------------------------------------------------ arrows

class EachScreen : public ::testing::TestWithParam<Screen> {};

TEST_P(EachScreen, ArrowsBrowseTheirRangeAndEveryShowingStartsOnCharacterZero) {
  const Screen& s = GetParam();
  MenuWorld game;
  SkipWalkthrough(game, s);
  OpenMenu(game);
  CharacterScreen& screen = OpenScreen(game, s);
  // No coins are set, so browsing begins at character 0 and the number of successful presses
  // equals the index reached. The loop ends when Press reports that the arrow could not be
  // pressed.
  int steps = 0;
  while (game.Press("rightArrow")) ++steps;
  EXPECT_EQ(steps, s.halloween ? 5 : 4) << "the normal screen's arrows stop at character 4";
  EXPECT_EQ(ShownCharacters(screen), std::vector<int>{steps});
  EXPECT_TRUE(game.w.log.Contains(std::to_string(steps))) << "each step logs the new index";
  EXPECT_TRUE(game.Press("buyButton")) << "characters above 0 start unowned";
  EXPECT_FALSE(game.Shown("selectButton"));

  // The buy press above opened the confirmation, which has to be declined before going back.
  ASSERT_TRUE(game.Press("noButton"));
  ASSERT_TRUE(game.Press("backButton"));
  EXPECT_TRUE(game.Shown("main_menu_screen"));
  EXPECT_FALSE(game.Shown(s.object));
  OpenScreen(game, s);
  // The reference from the first opening is read again here, so the test relies on the screen
  // object outliving being hidden.
  EXPECT_EQ(screen.currentRobot, 0);
  EXPECT_EQ(ShownCharacters(screen), std::vector<int>{0});
  EXPECT_FALSE(screen.leftArrow->activeSelf());
  EXPECT_TRUE(game.Shown("selectButton")) << "character 0 is always owned";
  EXPECT_FALSE(game.Shown("buyButton"));
}

TEST(NormalScreen, DirectButtonsJumpToTheirCharacterAndHighlightOnlyIt) {
  MenuWorld game;
  SkipWalkthrough(game, kNormal);
  OpenMenu(game);
  // characterButtons is reached through RobotSelectionHandler. The cast is not checked at run
  // time, so it holds only for a screen opened with kNormal.
  auto& screen = static_cast<RobotSelectionHandler&>(OpenScreen(game, kNormal));
  // Character 5 lies beyond the normal screen's arrows, which stop at 4; its direct button still
  // gets there.
  ASSERT_TRUE(game.Press("characterButtons[5]"));
  EXPECT_EQ(screen.currentRobot, 5);
  EXPECT_EQ(ShownCharacters(screen), std::vector<int>{5});
  // Child 0 of each button is its highlight.
  for (std::size_t i = 0; i < screen.characterButtons.size(); ++i)
    EXPECT_EQ(screen.characterButtons[i]->GetChild(0)->activeSelf(), i == 5) << i;
  EXPECT_FALSE(screen.rightArrow->activeSelf());
  EXPECT_TRUE(game.w.log.Contains("Index is : 5"));
}

// ------------------------------------------------------------------------------------------------ buying

struct BuyCase {
  const char* name;
  int character;
  // Zero means the purchase must succeed; anything above zero means it must be refused and leave
  // the profile as it was.
  int coinsShort;  // coins below the price
};

class Buying : public ::testing::TestWithParam<std::tuple<Screen, BuyCase>> {};

// How often the till of a purchase has sounded.
int PurchasesSounded(const MenuWorld& game) {
  int count = 0;
  // The comparison adds 1 for a match and 0 otherwise.
  for (const auto& e : game.w.audio.events) count += e.kind == "play" && e.clip == "purchase";
  return count;
}

TEST_P(Buying, NeedsTheFullPriceAndKeepsTheCharacterOwned) {
  const auto& [s, c] = GetParam();
  MenuWorld game;
  SkipWalkthrough(game, s);
  OpenMenu(game);
  // Fetched before the screen is opened, because the price is needed to set the balance that the
  // opening walk uses.
  CharacterScreen* screen = s.Get();
  ASSERT_NE(screen, nullptr);
  const int cost = screen->costDetails.at(static_cast<std::size_t>(c.character));
  const int coins = cost - c.coinsShort;
  game.w.profile->SetInt(MyGameConstants::XP, coins);
  OpenScreen(game, s);
  // For character 1, priced at 2200, a balance of 2200 opens on 1, while 2199 opens on 0 and takes
  // one more step right to reach the buy button.
  EXPECT_EQ(screen->currentRobot, c.coinsShort > 0 ? c.character - 1 : c.character)
      << "the walk lands on the best character the balance buys";
  if (screen->currentRobot < c.character) {
    ASSERT_TRUE(game.Press("rightArrow"));
  }
  // Character 0 needs no key, so the keys start at character 1: character 4 uses index 3.
  const std::string_view key = s.traits().ownershipKeys[static_cast<std::size_t>(c.character - 1)];

  ASSERT_TRUE(game.Press("buyButton"));
  EXPECT_TRUE(game.Shown("confirmationDialogue"));
  EXPECT_EQ(screen->ConfirmationText->text, "You want to buy this character?");
  ASSERT_TRUE(game.Press("yesButton"));
  EXPECT_FALSE(game.Shown("confirmationDialogue"));
  EXPECT_EQ(PurchasesSounded(game), c.coinsShort > 0 ? 0 : 1);
  if (c.coinsShort > 0) {
    EXPECT_TRUE(game.Shown("notEnoughCoinsDialogue"));
    EXPECT_FALSE(game.Shown("purchaseSuccessfulDialogue"));
    EXPECT_EQ(Stored(game, MyGameConstants::XP), coins);
    EXPECT_FALSE(game.w.profile->HasKey(key));
    EXPECT_TRUE(game.Shown("buyButton"));
    ASSERT_TRUE(game.Press("OkButtonClicked(true)"));
    EXPECT_FALSE(game.Shown("notEnoughCoinsDialogue"));
    return;
  }
  EXPECT_TRUE(game.Shown("purchaseSuccessfulDialogue"));
  EXPECT_EQ(screen->PurchaseText->text, "Character Purchased!");
  EXPECT_EQ(Stored(game, MyGameConstants::XP), 0) << "exactly the price leaves nothing";
  EXPECT_EQ(screen->totalCoinsText->text, "0");
  EXPECT_EQ(Stored(game, key), 1);
  const Screen& other = s.halloween ? kNormal : kHalloween;
  EXPECT_FALSE(
      game.w.profile->HasKey(other.traits().ownershipKeys[static_cast<std::size_t>(c.character - 1)]))
      << "each campaign owns its own characters";
  EXPECT_TRUE(game.Shown("selectButton"));
  EXPECT_FALSE(game.Shown("buyButton"));
  ASSERT_TRUE(game.Press("okButton"));

  ASSERT_TRUE(game.Press("backButton"));
  // With no coins the screen opens on 0, so c.character presses end exactly on the bought one.
  game.w.profile->SetInt(MyGameConstants::XP, 0);
  OpenScreen(game, s);
  for (int i = 0; i < c.character; ++i) ASSERT_TRUE(game.Press("rightArrow"));
  EXPECT_TRUE(game.Shown("selectButton")) << "still owned on a later showing";
  EXPECT_FALSE(game.Shown("buyButton"));
}

INSTANTIATE_TEST_SUITE_P(Loadout, Buying,
                         ::testing::Combine(::testing::Values(kNormal, kHalloween),
                                            ::testing::Values(BuyCase{"FirstWithExactlyItsPrice", 1, 0},
                                                              BuyCase{"FirstOneCoinShort", 1, 1},
                                                              BuyCase{"FourthWithExactlyItsPrice", 4, 0},
                                                              BuyCase{"FourthOneCoinShort", 4, 1})),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

// ------------------------------------------------------------------------------------------------ select

TEST_P(EachScreen, SelectStoresTheCharacterAndTheCampaignBeforeTheMenuGoesOn) {
  const Screen& s = GetParam();
  MenuWorld game;
  SkipWalkthrough(game, s);
  game.w.profile->SetInt(s.traits().ownershipKeys[1], 1);  // character 2
  game.w.profile->SetInt(MyGameConstants::isFirstTime, 1);
  game.w.profile->SetInt(MyGameConstants::isFirstTimeHorror, 1);
  OpenMenu(game);
  // Set to the opposite campaign first, so the later check passes only if the mode was really
  // switched.
  MyGameConstants::HalloweenMode = !s.halloween;
  CharacterScreen& screen = OpenScreen(game, s);
  ASSERT_TRUE(game.Press("rightArrow"));
  ASSERT_TRUE(game.Press("rightArrow"));
  ASSERT_TRUE(game.Press("selectButton"));

  // Checked before any game time passes: the choice must be stored by the time the press returns,
  // while level selection is looked for only after the wait.
  EXPECT_EQ(screen.charnumber, 2);
  EXPECT_EQ(Stored(game, s.traits().missionCharacterKey), 2);
  EXPECT_EQ(Stored(game, s.traits().lastSelectedKey), 2);
  const Screen& other = s.halloween ? kNormal : kHalloween;
  EXPECT_FALSE(game.w.profile->HasKey(other.traits().missionCharacterKey));
  EXPECT_EQ(MyGameConstants::HalloweenMode, s.halloween);
  EXPECT_NE(std::find(game.w.device.calls.begin(), game.w.device.calls.end(), "unload unused assets"),
            game.w.device.calls.end());
  EXPECT_FALSE(game.Shown(s.object));
  game.Wait(0.2);
  EXPECT_TRUE(game.Shown(s.levelSelection)) << "the menu went on with the campaign Select chose";
  EXPECT_FALSE(game.Shown(other.levelSelection));

  ASSERT_TRUE(game.Press("backButton"));
  OpenScreen(game, s);
  ASSERT_TRUE(game.Press("rightArrow"));
  ASSERT_TRUE(game.Press("rightArrow"));
  EXPECT_TRUE(game.Shown("selectedImage")) << "drawn as the one chosen last time";
  ASSERT_TRUE(game.Press("leftArrow"));
  EXPECT_FALSE(game.Shown("selectedImage"));
}

// ------------------------------------------------------------------------------------------ coins for a
// video

TEST_P(EachScreen, AWatchedVideoAddsExactly400Coins) {
  const Screen& s = GetParam();
  MenuWorld game;
  SkipWalkthrough(game, s);
  // Starting from 50 tells adding from overwriting: 50 + 400 = 450.
  game.w.profile->SetInt(MyGameConstants::XP, 50);
  game.StartGameWithAds();
  CharacterScreen& screen = OpenScreen(game, s);
  ASSERT_TRUE(game.Press("watchVideoButton"));
  game.Frames(3);
  EXPECT_EQ(Stored(game, MyGameConstants::XP), 450);
  EXPECT_EQ(screen.totalCoinsText->text, "450");
  EXPECT_EQ(game.w.log.Count("Adding Coins"), 1u);
  EXPECT_EQ(game.Shown("coinsAnim"), !s.halloween) << "only the normal screen animates the coins";
  // Long enough for the coin animation to be over; the balance is read again to catch a second
  // payment.
  game.Wait(2.6);
  EXPECT_FALSE(game.Shown("coinsAnim"));
  EXPECT_EQ(Stored(game, MyGameConstants::XP), 450) << "paid once";
  ASSERT_TRUE(game.Press("backButton"));
  EXPECT_EQ(game.TextOf("TotalCoinsText"), "450") << "the main panel shows the balance the screen left";
  EXPECT_EQ(Menus_Script_Handler::msh->TotalCoinsStore->text, "450");
}

// Covers all three EachScreen tests above, giving six in total.
INSTANTIATE_TEST_SUITE_P(Loadout, EachScreen, ::testing::Values(kNormal, kHalloween), ScreenName);

}  // namespace
