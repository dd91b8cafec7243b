// The revive offer: when it opens, what the video and the skip give, and the freeze it holds meanwhile.
#include <gtest/gtest.h>

#include "mission/revive_script.h"
#include "mission_world.h"

namespace mission_testing {
namespace {

constexpr double kReviveScale = Gameplay_Script_Handler::kReviveTimeScale;

void Hit(MissionWorld& m, float amount) {
  shooter::DamageInfo hit;
  hit.amount = amount;
  m.Player().ApplyDamage(hit);
  m.Frames(1);
}

bool PanelShown(const MissionWorld& m) {
  return m.Shown(m.G().revivePanel);
}

float BarFill(const MissionWorld& m) {
  return m.G().revivePanel->GetComponent<ReviveScript>()->HealthTextUI->fillAmount;
}

bool InputLive(const MissionWorld& m) {
  return m.Player().GetComponent<shooter::PlayerInput>()->enabled();
}

TEST(ReviveOffer, TheVideoOrTheSkipEndsItOnceForTheMission) {
  struct Case {
    float max, hitTo;
    bool watch;
    float hp, fill;
  };
  for (const Case c :
       {Case{100, 20, true, 60, 0.6f}, Case{50, 25, true, 65, 1.0f}, Case{100, 20, false, 20, 0.2f}}) {
    SCOPED_TRACE(testing::Message() << "max " << c.max << " hit to " << c.hitTo << " watch " << c.watch);
    MissionWorld m;
    m.StartGameWithAds();
    m.StartPlaying(3);
    m.Player().SetMaxHitPoints(c.max);
    Hit(m, c.max - 30);  // 30 left: not low enough yet
    EXPECT_FALSE(PanelShown(m));
    Hit(m, 30 - c.hitTo);
    ASSERT_TRUE(PanelShown(m));
    EXPECT_EQ(m.TimeScale(), kReviveScale);
    EXPECT_FALSE(InputLive(m));
    EXPECT_FLOAT_EQ(BarFill(m), c.hitTo / c.max);

    ASSERT_TRUE(m.Press(c.watch ? "watchVideoToRevive" : "skipRevive"));
    m.Wait(0.5);  // the simulated player watches the video to the end
    EXPECT_FALSE(PanelShown(m));
    EXPECT_FLOAT_EQ(m.Player().hitPoints(), c.hp);
    EXPECT_FLOAT_EQ(BarFill(m), c.fill);
    EXPECT_EQ(m.TimeScale(), 1.0);
    EXPECT_TRUE(InputLive(m));

    // A late completion pays nothing, and a second low hit makes no offer.
    m.G().revivePanel->GetComponent<ReviveScript>()->Revive();
    EXPECT_FLOAT_EQ(m.Player().hitPoints(), c.hp);
    Hit(m, c.hp - 10);
    EXPECT_FALSE(PanelShown(m));
    EXPECT_EQ(m.TimeScale(), 1.0);
    EXPECT_FALSE(m.Player().dead());
  }
}

TEST(ReviveOffer, HoldsItsFreezeOverAPauseAndAfterTheResume) {
  MissionWorld m;
  m.StartPlaying(3);
  Hit(m, 80);
  ASSERT_TRUE(PanelShown(m));
  m.G().pause_game_play();
  m.Wait(1.5);  // past the pause's own freeze delay in real time
  EXPECT_TRUE(m.Shown(m.G().pause_dailoug));
  EXPECT_EQ(m.TimeScale(), kReviveScale);
  m.G().resume_game_play();
  m.Frames(1);
  EXPECT_EQ(m.TimeScale(), kReviveScale);
  EXPECT_FALSE(InputLive(m));
  m.w.engine.time().timeScale = 1;  // anyone else setting it: the panel takes it back on the next frame
  m.Frames(1);
  EXPECT_EQ(m.TimeScale(), kReviveScale);
  ASSERT_TRUE(m.Press("skipRevive"));
  EXPECT_EQ(m.TimeScale(), 1.0);
}

TEST(ReviveOffer, NoneForAKillingHitOrAfterAnEndSignal) {
  {
    MissionWorld m;
    m.StartPlaying(3);
    Hit(m, 70);
    Hit(m, 30);  // 30 -> 0
    EXPECT_FALSE(PanelShown(m));
    EXPECT_TRUE(m.Player().dead());
    m.Wait(2.1);
    EXPECT_TRUE(m.Shown(m.G().level_fail));
  }
  {
    MissionWorld m;
    m.StartPlaying(3);
    m.KillAll();
    ASSERT_TRUE(m.G().outcomeDecided());
    Hit(m, 80);
    EXPECT_FALSE(PanelShown(m));
    EXPECT_EQ(m.TimeScale(), 1.0);
  }
}

}  // namespace
}  // namespace mission_testing
