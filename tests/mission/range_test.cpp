// The practice range of the first level: practice weapons by their tags, the pop-up targets and the
// completion that moves the player to the base.
#include <gtest/gtest.h>

#include "level/hitable_object_handler.h"
#include "level/tutorial_handler.h"
#include "mission/item_world.h"
#include "platform/store/profile_store.h"

namespace {

using mission_testing::ItemWorld;

// Targets are looked up by their scene names and the result is used without a null check, so the
// index must be one the range has: 0 to 2.
HitableObjectHandler& Target(ItemWorld& m, int i) {
  return *m.Item("Target[" + std::to_string(i) + "]")->GetComponent<HitableObjectHandler>();
}
std::string CountText(ItemWorld& m) {
  return m.G().tutorialCountText->text;
}

TEST(Range, TheFirstPracticeWeaponShowsTheTaskAndASecondReplacesItQuietly) {
  ItemWorld m;
  m.StartPlaying(1);
  EXPECT_EQ(m.Weapons().currentSlot(), shooter::kKnifeSlot) << "the range starts with the knife";
  m.WalkInto("PracticeWeapon[0]");  // "gun"
  EXPECT_TRUE(m.Weapons().owned(2));
  // Picking up a practice weapon takes away what the player held, the knife included, so only the
  // weapon matching the tag remains: slot 2 for "gun", slot 5 for "ak47".
  EXPECT_FALSE(m.Weapons().owned(shooter::kKnifeSlot));
  EXPECT_EQ(m.Weapons().currentSlot(), 2);
  EXPECT_TRUE(m.Shown(m.G().TutorialTaskDialogue));
  EXPECT_EQ(m.TextIn(m.G().TutorialTaskDialogue), "Hit The Targets For Practice");
  EXPECT_EQ(m.Int(tutorial_handler::kFirstPickKey), 1);

  // The dialog is hidden by hand, since one still open from the first pickup would look the same
  // as one shown again.
  m.G().TutorialTaskDialogue->SetActive(false);
  m.WalkInto("PracticeWeapon[1]");  // "ak47"
  EXPECT_FALSE(m.Weapons().owned(2));
  EXPECT_TRUE(m.Weapons().owned(5));
  EXPECT_EQ(m.Weapons().currentSlot(), 5);
  EXPECT_FALSE(m.Shown(m.G().TutorialTaskDialogue)) << "the task shows for the first pickup only";
}

// Without a tag no slot matches: the old weapons are still removed, nothing is given in return,
// and the item disappears as usual.
TEST(Range, AnUntaggedPracticeWeaponLeavesNoWeaponOfTheFirstSevenSlots) {
  ItemWorld m;
  m.StartPlaying(1);
  m.WalkInto("PracticeWeapon[2]");
  EXPECT_FALSE(m.OwnsAnyOf0To6());
  EXPECT_FALSE(m.Shown(m.Item("PracticeWeapon[2]")));
}

TEST(Range, AVisitLeftHalfwayDoesNotSilenceTheNextRangesTask) {
  ItemWorld m;
  // The key has to be set before the mission starts, because it is the start of the range that
  // resets it to 0. Left at 1, it would mark the first pickup as done and keep the task hidden.
  m.w.profile->SetInt(tutorial_handler::kFirstPickKey, 1);  // a quit between the pickup and the completion
  m.StartPlaying(1);
  EXPECT_EQ(m.Int(tutorial_handler::kFirstPickKey), 0);
  m.WalkInto("PracticeWeapon[0]");
  EXPECT_TRUE(m.Shown(m.G().TutorialTaskDialogue));
}

TEST(Range, AShotKnocksATargetDownAndItCountsAgainOnlyOnceItIsBackUp) {
  ItemWorld m;
  m.StartPlaying(1);
  m.WalkInto("PracticeWeapon[0]");
  // From the origin the target stands straight ahead, ten units along z. This first hit goes
  // through a real shot; the later ones call HitBoard directly.
  m.Player().Teleport({0, 0, 0});
  m.Frames(2);
  m.ShootAt({0, 0.9f, 10});  // Target[1], through the pistol's shot
  EXPECT_EQ(m.G().tutorialTargetCount, 1);
  EXPECT_EQ(CountText(m), "Targets 1/3");
  EXPECT_NEAR(m.G().fillerImageTutorial->fillAmount, 1.0f / 3.0f, 1e-6f);
  EXPECT_TRUE(Target(m, 1)._isHitBoard);
  m.Wait(0.5);
  EXPECT_LT(Target(m, 1).board->transform().localEulerAngles().x, -45.0f) << "the board lies back";
  Target(m, 1).HitBoard();  // down: ignored
  EXPECT_EQ(m.G().tutorialTargetCount, 1);
  // Together with the 0.5 s above this makes 1.6 s since the hit, by which time the board stands
  // again and can be counted.
  m.Wait(1.1);
  EXPECT_FALSE(Target(m, 1)._isHitBoard);
  Target(m, 1).HitBoard();
  EXPECT_EQ(m.G().tutorialTargetCount, 2);
}

TEST(Range, TheThirdHitCompletesAtOnceMovesThePlayerThreeSecondsLaterAndEndsTheCounting) {
  ItemWorld m;
  m.StartPlaying(1);
  m.WalkInto("PracticeWeapon[1]");
  Target(m, 0).HitBoard();
  Target(m, 1).HitBoard();
  Target(m, 2).HitBoard();
  EXPECT_FLOAT_EQ(m.G().fillerImageTutorial->fillAmount, 1.0f);
  EXPECT_EQ(CountText(m), "Tutorial Completed!");
  EXPECT_EQ(m.Int(tutorial_handler::kFirstPickKey), 0);
  EXPECT_FALSE(m.Shown(m.Item("PracticeWeapon[0]"))) << "the practice weapons leave with the range";

  m.Wait(1.6);
  EXPECT_TRUE(m.Shown(m.G().LevelTaskDialogue));
  EXPECT_EQ(m.TextIn(m.G().LevelTaskDialogue), "Some Enemies Entered Into Base Go Kill Them");
  EXPECT_TRUE(m.G().LevelTaskDialogue->Find("taskIcons/baseIcon")->activeInHierarchy());
  // The completion takes the practice weapon away and puts the knife back in hand.
  EXPECT_EQ(m.Weapons().currentSlot(), shooter::kKnifeSlot);
  EXPECT_FALSE(m.Weapons().owned(5));
  Target(m, 0).HitBoard();  // during the sequence: no count, no second completion
  const glm::vec3 before = m.Player().position();
  // 1.6 + 1.2 = 2.8 s since the third hit, just short of the move; the 0.4 s that follow bring it
  // to 3.2 s, just past it.
  m.Wait(1.2);
  EXPECT_EQ(glm::distance(m.Player().position(), before), 0.0f) << "not moved before 3 s";
  m.Wait(0.4);
  // The place and the heading at the base are fixed, whatever the player's position on the range
  // was.
  EXPECT_NEAR(m.Player().position().x, 10.0f, 1e-3f);
  EXPECT_NEAR(m.Player().position().z, 0.0f, 1e-3f);
  EXPECT_NEAR(m.Player().yaw(), 90.0f, 1e-3f);
  EXPECT_FALSE(m.Shown(m.G().tutorialCanvas));
  EXPECT_FALSE(m.Shown(m.G().tutorial));

  m.Wait(2);
  // Over five seconds have passed since this board was hit, far longer than the 1.6 s after which
  // one stands again, so the unchanged count shows that counting has ended and not that the board
  // is still down.
  Target(m, 1).HitBoard();
  EXPECT_EQ(m.G().tutorialTargetCount, 3);
  EXPECT_EQ(CountText(m), "Tutorial Completed!");
  const glm::vec3 at_base = m.Player().position();
  m.Wait(4);
  EXPECT_NEAR(glm::distance(m.Player().position(), at_base), 0.0f, 1e-3f) << "moved once";
}

}  // namespace
