// What the end of a mission changes: the unlock, the reward and its doubling, energy, ammunition, "Next".
#include <gtest/gtest.h>

#include "mission_world.h"
#include "platform/store/profile_store.h"

namespace mission_testing {
namespace {

// Completes the running mission through its end signal and waits for the dialog and the payment.
void Complete(MissionWorld& m) {
  m.KillAll();
  // The dialog is already up 2.01 s after the last kill, but the coins are paid a little later, so
  // a check of the balance needs this longer wait.
  m.Wait(2.2);
}

TEST(MissionUnlock, OnlyTheNewestLevelUnlocksTheNext) {
  struct Case {
    int level, unlocked, expected;
  };
  // The newest unlocks, a replay does not, and the last level stores N + 1.
  for (const Case c : {Case{3, 3, 4}, Case{1, 5, 5}, Case{5, 5, 6}}) {
    // Each case gets a world of its own, since the unlocked level and the events of one run would
    // otherwise leak into the next.
    MissionWorld m;
    m.StartGame();  // analytics is ready
    // StartPlaying has no parameter for the unlocked level and would set it equal to the level
    // played, so the replay case (level 1 with 5 unlocked) has to go through the loading screen
    // and the briefing by hand.
    m.StartMission(c.level, false, 6, 0, c.unlocked);
    m.Wait(2.1);
    m.Press("Ok_dailoug_pressed");
    Complete(m);
    EXPECT_EQ(m.Int(MyGameConstants::unlockedLevelPref), c.expected) << "level " << c.level;
    const auto events = m.EventNames();
    // The completion is reported for a replay as well, although it unlocks nothing.
    EXPECT_NE(std::find(events.begin(), events.end(), "Level_Completed" + std::to_string(c.level)),
              events.end());
  }
}

TEST(MissionReward, IsPaidOnTheBalanceAndDoubledByEachVideo) {
  MissionWorld m;
  m.StartGameWithAds();
  m.StartPlaying(1, false, 6, /*coins=*/1000);
  Complete(m);
  // The leading space is part of the displayed text. Level 1 pays 100, so 1000 becomes 1100.
  EXPECT_EQ(m.G().Xptext->text, " 1100");
  EXPECT_EQ(m.G().XpNewText->text, " 100");
  EXPECT_EQ(m.Int(MyGameConstants::XP), 1100);
  EXPECT_EQ(m.Int(MyGameConstants::EnergyBars), 6) << "a completed mission costs no energy";

  m.Wait(2.0);  // the world is frozen now; videos still pay
  EXPECT_EQ(m.TimeScale(), Gameplay_Script_Handler::kFrozenTimeScale);
  ASSERT_TRUE(m.Press("DoubleCoinRewardedVideoShow"));
  m.Wait(0.5);  // the simulated player watches it to the end
  // The video doubles the shown reward from 100 to 200 and pays that whole amount on top of the
  // first payment: 1100 + 200 = 1300, not 1200.
  EXPECT_EQ(m.Int(MyGameConstants::XP), 1300);
  EXPECT_EQ(m.G().Xptext->text, " 1300");
  EXPECT_EQ(m.G().XpNewText->text, " 200");
  EXPECT_TRUE(m.Shown(m.G().coinAnim));
  EXPECT_TRUE(m.G().DoubleRewardHighLighter->enabled());
}

TEST(MissionReward, ACoinChangeBeforeThePaymentIsKept) {
  MissionWorld m;
  m.StartPlaying(1, false, 6, 500);
  m.KillAll();
  // This lands in the short gap between the dialog and the payment. The assertion on the dialog
  // proves the first half, the final balance the second.
  m.Wait(2.01);
  ASSERT_TRUE(m.Shown(m.G().level_complete));
  m.w.profile->SetInt(MyGameConstants::XP, 700);  // paid in between (a reward elsewhere)
  m.Wait(0.2);
  // The reward is added to the balance found at the moment of payment: 700 + 100. A balance
  // remembered from the start of the mission would give 600 and lose the change.
  EXPECT_EQ(m.Int(MyGameConstants::XP), 800);
}

TEST(MissionFail, CostsTwoEnergyBarsNeverBelowEmpty) {
  struct Case {
    int energy, after;
  };
  // From 6 bars two are taken. With 1 bar the plain subtraction would give -1, so the result is
  // held at 0, as it is for an empty bar.
  for (const Case c : {Case{6, 4}, Case{2, 0}, Case{0, 0}, Case{1, 0}}) {
    MissionWorld m;
    m.StartPlaying(3, false, c.energy);
    m.Player().Kill();
    m.Wait(2.1);
    ASSERT_TRUE(m.Shown(m.G().level_fail));
    EXPECT_EQ(m.Int(MyGameConstants::EnergyBars), c.after) << c.energy;
    // The fill is a fraction of six bars, so 4 bars left show as 4/6.
    EXPECT_FLOAT_EQ(m.G().LevelFailEnergyBar->fillAmount, static_cast<float>(c.after) / 6.0f);
    EXPECT_FALSE(m.G().FailTextBox->text.empty());
  }
}

TEST(MissionAmmunition, TenRoundsCostOneHundredCoinsFromABalanceAboveIt) {
  struct Case {
    int coins;
    int roundsAdded;
    int coinsAfter;
    const char* toast;
  };
  // The cases sit on both sides of the limit: exactly 100 coins buy nothing, while 101 buy ten
  // rounds and leave 1.
  for (const Case c :
       {Case{100, 0, 100, "Not Have Enough Coins "}, Case{101, 10, 1, "You successfully got 10 bullets"}}) {
    MissionWorld m;
    m.StartPlaying(5, false, 6, c.coins);
    m.Weapons().Select(2);
    // The rounds are compared as a difference, so the test does not depend on how much spare
    // ammunition the level hands out.
    const int spare = m.Weapons().spare();
    m.Press("GetAmmosButton2");
    m.Frames(1);
    EXPECT_EQ(m.Weapons().spare() - spare, c.roundsAdded) << c.coins;
    EXPECT_EQ(m.Int(MyGameConstants::XP), c.coinsAfter);
    EXPECT_EQ(m.G().txt->text, c.toast);
  }
}

TEST(MissionAmmunition, NoCoinsAreTakenWithTheKnifeInHand) {
  MissionWorld m;
  // 500 coins are well above the price, so only the knife in slot 1 can be the reason for the
  // refusal.
  m.StartPlaying(5, false, 6, 500);
  m.Weapons().Select(1);
  m.Press("GetAmmosButton2");
  m.Frames(1);
  EXPECT_EQ(m.Int(MyGameConstants::XP), 500);
  EXPECT_EQ(m.G().txt->text, "No weapon in hand to load");
}

TEST(MissionNext, OffersTheFirstAffordableCharacterNotOwned) {
  struct Case {
    const char* name;
    int coins;
    bool robot1Owned;
    int flag;
    const char* scene;
  };
  // With robot1 already owned the next candidate is robot2, which 2500 coins do not cover, so no
  // offer is made and the next level loads directly.
  for (const Case c : {Case{"robot1 affordable", 2500, false, 1, "MainMenu"},
                       Case{"robot2 too dear", 2500, true, 0, "GamePlay"}}) {
    MissionWorld m;
    m.w.profile->SetInt(MyGameConstants::robot1, c.robot1Owned ? 1 : 0);
    // The offer is judged on the balance after the reward, so the mission starts with 2500 - 150 =
    // 2350 coins to reach 2500 when "Next" is pressed.
    m.StartPlaying(2, false, 6, c.coins - 150);  // level 2 pays 150
    // Level 2 counts no enemies and is finished by its eight props. The counter is set to the full
    // number and the check run by hand, where other tests call Complete.
    m.G().Level2CollectionProps = 8;
    m.G().TotalCountCheck();
    m.Wait(2.2);
    ASSERT_TRUE(m.Press("next_button_pressed"));
    // What "Next" hands over (the menu reads and clears it when it starts).
    EXPECT_EQ(m.Int(MyGameConstants::characterSelection), c.flag) << c.name;
    EXPECT_EQ(m.w.profile->GetString(ProfileLiterals::Coming_From_GP, ""), "Yes");
    // The current level moves on from 2 to 3 in both cases, even when the player is sent to the
    // menu first.
    EXPECT_EQ(m.Int(MyGameConstants::currentLevelPref), 3);
    m.Frames(2);
    EXPECT_EQ(m.w.engine.activeSceneName(), c.scene) << c.name;
    if (c.flag == 1) {
      EXPECT_TRUE(m.Shown("robotSelection")) << "the menu opens the character screen";
    }
    // The time scale belongs to the engine rather than to a scene, so a freeze from the mission
    // must not follow the player into the next one.
    EXPECT_EQ(m.TimeScale(), 1.0);
  }
}

// The test campaign has five levels. Completing the fifth stores 6 as unlocked, but the current
// level must stay 5 because there is no sixth to load.
TEST(MissionNext, OnTheLastLevelGoesBackToTheMenuOnTheSameLevel) {
  MissionWorld m;
  m.StartPlaying(5);
  Complete(m);
  m.Press("next_button_pressed");
  m.Frames(2);
  EXPECT_EQ(m.Int(MyGameConstants::currentLevelPref), 5);
  EXPECT_EQ(m.w.engine.activeSceneName(), "MainMenu");
}

TEST(MissionNext, AnotherCampaignsOfferDoesNotSendThePlayerBack) {
  MissionWorld m;
  // The Halloween campaign keeps its offer under a separate key. A 1 left there must not stop this
  // campaign from loading its next level.
  m.w.profile->SetInt(MyGameConstants::characterSelectionHalloween, 1);
  m.StartPlaying(3);
  Complete(m);
  m.Press("next_button_pressed");
  m.Frames(2);
  EXPECT_EQ(m.w.engine.activeSceneName(), "GamePlay");
}

TEST(MissionGrenades, StoreGrenadesComeAlongAndTheUnthrownAreKept) {
  MissionWorld m;
  m.w.profile->SetInt(MyGameConstants::gernadesQuantity, 3);
  m.StartPlaying(3);
  const int carried = m.Weapons().grenades();
  EXPECT_EQ(carried, m.Level().levelWeapons()->grenades());
  // The level may add grenades of its own to the three from the store, hence a lower bound.
  EXPECT_GE(carried, 3);
  m.Weapons().SetGrenades(carried - 3);  // three thrown: the level's own first, then one from the store
  Complete(m);
  // The level's own share is carried - 3. If that is 2, five are carried, three throws use up both
  // and one from the store, and 3 - 1 = 2 are kept. With a share of 3 or more the store's three
  // stay untouched.
  EXPECT_EQ(m.Int(MyGameConstants::gernadesQuantity), 3 - std::max(0, 3 - (carried - 3)));
}

TEST(MissionRate, PromptsOnceAfterLevelThree) {
  MissionWorld m;
  m.StartPlaying(3);
  Complete(m);
  EXPECT_TRUE(m.Shown(m.G().rate_us_dialoug));
  // The preference is already 1 while the prompt is open, before the player answers.
  EXPECT_EQ(m.Int(MyGameConstants::ratePref), 1);
  m.Press("not_now_rate");
  EXPECT_FALSE(m.Shown(m.G().rate_us_dialoug));
  EXPECT_TRUE(m.Shown(m.G().level_complete));
}

TEST(MissionHalloween, TheLastKillShowsTheBoneAndThePlayerTakingItCompletes) {
  MissionWorld m;
  m.StartPlaying(3, /*halloween=*/true);
  EXPECT_FALSE(m.Shown(m.Level().PickupItemAfterKillingEnemies));
  m.KillAll();
  m.Wait(1.1);
  // Here the last kill does not decide the mission as it does in the normal campaign; it only
  // brings up the item to collect.
  EXPECT_FALSE(m.G().outcomeDecided());
  EXPECT_TRUE(m.Shown(m.Level().PickupItemAfterKillingEnemies));
  EXPECT_TRUE(m.Shown(m.G().LevelTaskDialogue));
  // A further briefing (a scene event) and its OK leave the bone where it is.
  m.G().showSecondaryObjectives(0);
  m.Press("Ok_dailoug_pressed");
  EXPECT_TRUE(m.Shown(m.Level().PickupItemAfterKillingEnemies));
  // Standing on the bone is enough to take it, so the teleport replaces the walk.
  m.Player().Teleport(m.Level().PickupItemAfterKillingEnemies->transform().position());
  m.Wait(2.3);
  EXPECT_TRUE(m.Shown(m.G().level_complete));
  // StartPlaying sets the unlocked level to the one played, so 3 becomes 4, stored under the
  // Halloween key.
  EXPECT_EQ(m.Int(MyGameConstants::unlockedLevelPrefHalloween), 4);
}

}  // namespace
}  // namespace mission_testing
