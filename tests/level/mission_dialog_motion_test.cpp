// How the mission's dialogs move: the Halloween briefing's skeleton, the end dialogs' entrance, the complete
// dialog's stars and the double reward's flying coins.
#include <gtest/gtest.h>

#include "mission/mission_world.h"
#include "platform/ui/rect_transform.h"

namespace mission_testing {
namespace {

ui::Rect RectOf(const engine::GameObject& o) {
  return o.GetComponent<ui::RectTransform>()->canvasRect();
}

bool SameRect(const ui::Rect& a, const ui::Rect& b) {
  constexpr float kSlack = 0.01f;
  return std::abs(a.x - b.x) < kSlack && std::abs(a.y - b.y) < kSlack && std::abs(a.w - b.w) < kSlack &&
         std::abs(a.h - b.h) < kSlack;
}

// The bones shown in the Halloween briefing, and whether the newest is the one animated.
struct Bones {
  int shown = 0;
  bool newestPlays = false;
};
Bones BonesOf(MissionWorld& m) {
  Bones bones;
  engine::GameObject* picture = m.w.engine.Find("SkeletonImage");
  if (!picture) return bones;
  for (const auto& part : picture->children())
    if (part->activeSelf()) ++bones.shown;
  if (bones.shown > 0)
    bones.newestPlays = picture->GetChild(static_cast<std::size_t>(bones.shown - 1))
                            ->GetComponent<ui::Animation>()
                            ->isPlaying();
  return bones;
}

TEST(HalloweenBriefing, ShowsOneBonePerLevelReachedForEveryLevelLoaded) {
  MissionWorld m;
  // Each level (a Next, a restart) loads the scene afresh, so the picture starts again with the new level.
  for (int level : {3, 4, 1}) {
    SCOPED_TRACE(level);
    m.StartMission(level, /*halloween=*/true);
    m.Wait(2.1);
    ASSERT_TRUE(m.Shown(m.G().objective_dailoug));
    const Bones bones = BonesOf(m);
    EXPECT_EQ(bones.shown, level);
    EXPECT_TRUE(bones.newestPlays);
  }
  m.StartMission(2, /*halloween=*/false);
  m.Wait(2.1);
  EXPECT_EQ(m.w.engine.Find("SkeletonImage"), nullptr) << "the normal campaign has no skeleton";
}

TEST(EndDialogs, ArriveAtTheirPlaceAndLeaveTheirControlsWhereTheLayoutPutsThem) {
  struct Case {
    const char* box;
    const char* button;
    bool complete;
  };
  for (const Case c : {Case{"level_completeBox", "next_button_pressed", true},
                       Case{"level_failBox", "restart_game_play", false}}) {
    SCOPED_TRACE(c.box);
    MissionWorld m;
    m.StartPlaying(1);
    engine::GameObject* box = (c.complete ? m.G().level_complete : m.G().level_fail)->Find(c.box);
    ASSERT_NE(box, nullptr);
    // Where the layout puts the box and its button, before anything has moved them.
    const ui::Rect boxAtRest = RectOf(*box);
    const ui::Rect buttonAtRest = RectOf(*box->Find(c.button));
    if (c.complete)
      m.KillAll();
    else
      m.G().level_fail_dailoug();
    m.Frames(1);
    for (int i = 0; i < 200 && !box->activeInHierarchy(); ++i) m.Frames(1);
    ASSERT_TRUE(box->activeInHierarchy());
    EXPECT_FALSE(SameRect(RectOf(*box), boxAtRest)) << "on its way in";
    m.Wait(0.35);
    EXPECT_TRUE(SameRect(RectOf(*box), boxAtRest));
    EXPECT_TRUE(SameRect(RectOf(*box->Find(c.button)), buttonAtRest));
  }
}

TEST(CompleteDialog, ItsStarsComeInWhenTheirClipEnds) {
  MissionWorld m;
  m.StartPlaying(1);
  m.KillAll();
  engine::GameObject* stars = m.w.engine.Find("rewardStars");
  for (int i = 0; i < 200 && !(stars = m.w.engine.Find("rewardStars")); ++i) m.Frames(1);
  ASSERT_NE(stars, nullptr);
  for (const auto& star : stars->children()) EXPECT_FALSE(star->activeSelf());
  m.Wait(0.5);
  for (const auto& star : stars->children()) EXPECT_TRUE(star->activeSelf());
}

TEST(DoubleReward, CoinsFlyIntoTheBalanceOverTheFrozenWorldAndAreGone) {
  MissionWorld m;
  m.StartGameWithAds();
  m.StartPlaying(1, false, 6, 1000);
  m.KillAll();
  m.Wait(4.0);
  ASSERT_EQ(m.TimeScale(), Gameplay_Script_Handler::kFrozenTimeScale);
  ASSERT_TRUE(m.Press("DoubleCoinRewardedVideoShow"));
  for (int i = 0; i < 120 && !m.Shown(m.G().coinAnim); ++i) m.Frames(1);
  ASSERT_TRUE(m.Shown(m.G().coinAnim));
  auto flying = [&] { return m.G().coinAnim->GetComponentsInChildren<ui::Image>().size(); };
  EXPECT_EQ(flying(), 5u);

  // The balance's coin is where the flight ends; the first coin lands there.
  const ui::Rect target = RectOf(*m.w.engine.Find("XptextCoin"));
  engine::Ref<engine::GameObject> first(
      &m.G().coinAnim->GetComponentsInChildren<ui::Image>()[0]->gameObject());
  m.Wait(0.65);
  ASSERT_TRUE(first);
  const glm::vec2 landed = RectOf(*first).center();
  EXPECT_NEAR(landed.x, target.center().x, 1.0);
  EXPECT_NEAR(landed.y, target.center().y, 1.0);
  m.Wait(1.0);
  EXPECT_EQ(flying(), 0u);
  EXPECT_FALSE(first);
}

}  // namespace
}  // namespace mission_testing
