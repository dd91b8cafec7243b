// The scripted events of a mission: alert zones, parachuting enemies, the drop and its landing, the bomb
// scene, and the objective items (briefcase, map, bone).
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "level/ai_alert.h"
#include "level/ai_parachute.h"
#include "level/cut_scene_bomb_handler.h"
#include "level/cut_scene_character_handler.h"
#include "level/cutscene_heli.h"
#include "level/destination_triggered.h"
#include "level/scripted_world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/store/profile_store.h"

namespace {

using scripted_testing::ScriptedWorld;

// Slot 0 of the list ScriptedLevels builds is only a filler, so level n is its nth entry and these
// numbers must follow that order. Levels 1 and 3 both open with the drop.
constexpr int kDropLevel = 3;
constexpr int kParachuteLevel = 2;
constexpr int kBombLevel = 4;
constexpr int kZoneLevel = 5;

// A missing object and an object without a marker both count as not showing, so a false result
// alone does not prove that a marker was switched off.
bool MarkerShows(const engine::GameObject* o) {
  const auto* marker = o ? o->GetComponent<shooter::MinimapMarker>() : nullptr;
  return marker && marker->visible();
}

int ActiveCameraDepth(const ScriptedWorld& m) {
  const render::Camera* camera = render::Camera::Active(m.w.engine);
  return camera ? camera->depth : -1;
}

// ------------------------------------------------------------------------------------------- alert zones

TEST(AlertZone, HoldsItsEnemiesBackUntilThePlayerItselfWalksIn) {
  ScriptedWorld m;
  m.StartPlaying(kZoneLevel);
  engine::GameObject* zone = m.Object("AlertZone[0]");
  ASSERT_NE(zone, nullptr);
  EXPECT_FALSE(m.Enemy(2).activeSelf());
  EXPECT_TRUE(m.Enemy(0).activeInHierarchy());
  EXPECT_TRUE(MarkerShows(zone)) << "the bot and the minimap are sent to the zone";

  // The enemy is taken out of the zone again before the player comes, so the wake-up below can
  // have only the player as its cause. Put runs three frames after each move, which gives the zone
  // time to react.
  const glm::vec3 post = m.Enemy(0).transform().position();
  m.Put(m.Enemy(0), {0, 0, -4});
  EXPECT_FALSE(m.Enemy(2).activeSelf()) << "an enemy crossing the zone wakes nobody";
  m.Put(m.Enemy(0), post);

  m.WalkPlayerTo({0, 0, -4});
  EXPECT_TRUE(m.Enemy(2).activeInHierarchy());
  EXPECT_EQ(m.Object("AlertZone[0]"), nullptr) << "the zone works once";
  EXPECT_TRUE(m.Shown(m.G().joystick)) << "a zone that does not fix the player leaves the stick";
}

TEST(AlertZone, FixingThePlayerSwapsTheStickForTheLookAreaTwoFramesLater) {
  ScriptedWorld m;
  m.StartPlaying(kZoneLevel);
  m.G().trackpad->SetActive(false);
  // WalkPlayerTo would run three frames at once, past the moments checked here, so the player is
  // only teleported and the frames are counted by hand. FramesUntil stops on the very frame the
  // stick goes, and the later checks count from that frame.
  m.Player().Teleport({12, 0, -12});
  ASSERT_TRUE(m.FramesUntil([&] { return !m.G().joystick->activeSelf(); }));
  EXPECT_FALSE(m.G().trackpad->activeSelf());
  m.Frames(1);
  EXPECT_FALSE(m.G().trackpad->activeSelf()) << "one frame after the entry";
  EXPECT_NE(m.Object("AlertZone[1]"), nullptr);
  m.Frames(1);
  EXPECT_TRUE(m.G().trackpad->activeSelf()) << "two frames after the entry";
  m.Frames(1);
  EXPECT_EQ(m.Object("AlertZone[1]"), nullptr);
}

// ------------------------------------------------------------------------------------------- parachuters

class Parachuters : public ::testing::Test {
 protected:
  // The briefing's OK shows the enemies: the parachuters' descent starts there.
  void SetUp() override {
    // The wait gets past the loading screen to the briefing's button. A failed ASSERT here makes
    // gtest skip the test body, so the tests may assume that the descent has begun.
    m.StartMission(kParachuteLevel);
    m.Wait(2.1);
    ASSERT_TRUE(m.Press("Ok_dailoug_pressed"));
  }
  AIParachute& Chute(int enemy) { return *m.Enemy(enemy).GetComponent<AIParachute>(); }
  physics::Rigidbody& Body(int enemy) { return *m.Enemy(enemy).GetComponent<physics::Rigidbody>(); }
  float Height(int enemy) { return m.Enemy(enemy).transform().position().y; }

  ScriptedWorld m;
};

TEST_F(Parachuters, HangStillForTheirFirstRealSecondAndCannotLandInIt) {
  // A slow world: the first second is of real time all the same.
  m.w.engine.time().timeScale = 0.25;
  // The two waits end 0.9 s into the real second, and the 0.2 s further down lead to 1.1 s. At a
  // time scale of 0.25 that is under 0.3 s of game time, so a delay counted in game time would
  // still be running when the release is checked.
  m.Wait(0.5);
  m.Enemy(1).transform().SetPosition({-4, -1, 16});  // under the ground before the watch is on
  m.Wait(0.4);
  EXPECT_TRUE(Body(0).isKinematic);
  EXPECT_FLOAT_EQ(Height(0), 20.0f);
  EXPECT_FALSE(Chute(0).checkForGround);
  EXPECT_NE(Body(0).mass, AIParachute::kMass);
  EXPECT_EQ(m.G().outcome(), MissionOutcome::None) << "no landing is seen before the watch";

  m.Wait(0.2);
  EXPECT_TRUE(Chute(0).checkForGround);
  EXPECT_FALSE(Body(0).isKinematic);
  EXPECT_FLOAT_EQ(Body(0).mass, AIParachute::kMass);
  EXPECT_FLOAT_EQ(Body(0).drag, AIParachute::kDrag);
  EXPECT_EQ(m.G().outcome(), MissionOutcome::Failed) << "the one under the ground has landed";
}

TEST_F(Parachuters, ComeDownAtTheCanopysSlowSpeedWithTheirAiOff) {
  // The first of these seconds is spent hanging, which leaves about four for the speed to settle.
  // The height check below makes sure that it is read in mid-air and not after a landing.
  m.Wait(5);
  // Drag damps the velocity by 1 / (1 + drag step) after each step's gravity, whatever the mass: the fall
  // settles at g (1 / drag + step), as it would for the weightless body of the original tuning.
  const float step = static_cast<float>(m.w.engine.time().fixedDeltaTime);
  EXPECT_NEAR(Body(0).velocity().y, -9.81f * (1.0f / AIParachute::kDrag + step), 0.03f);
  EXPECT_GT(Height(0), 10.0f);
  EXPECT_FALSE(m.Enemy(0).GetComponent<shooter::EnemyController>()->enabled());
  EXPECT_TRUE(m.Enemy(0).Find("parachuteObject")->activeInHierarchy());
}

enum class OnTheWay { Nothing, Killed, Deactivated, Removed };

// `fails` tells whether the mission gets decided at all. The name becomes the last part of the
// gtest name, so it may hold only letters, digits and underscores and must be unique in its list.
struct DescentCase {
  const char* name;
  OnTheWay happens;
  bool fails;
};

// The parameter comes through WithParamInterface because Parachuters is already a ::testing::Test;
// TestWithParam would bring in a second Test base.
class Descent : public Parachuters, public ::testing::WithParamInterface<DescentCase> {};

TEST_P(Descent, FailsTheMissionOnlyWhenTheParachuterReachesTheGround) {
  const DescentCase& c = GetParam();
  m.Kill(*m.Enemy(1).GetComponent<shooter::EnemyHealth>());  // the other one is out of the way
  m.Wait(3);
  switch (c.happens) {
    case OnTheWay::Nothing:
      break;
    case OnTheWay::Killed:
      m.Kill(*m.Enemy(0).GetComponent<shooter::EnemyHealth>());
      break;
    case OnTheWay::Deactivated:
      m.Enemy(0).SetActive(false);
      break;
    case OnTheWay::Removed:
      // From here on Enemy(0), which looks a child up by its position, is no way to reach the
      // parachuter. The checks below that use it run only when it landed or was shot.
      m.w.engine.Destroy(m.Enemy(0));
      break;
  }
  m.Frames(1);
  // The limit is 840 frames. A landing ends the wait on the frame that decides it, so the height
  // below is the one at touchdown. The other cases run through the whole limit, and because the
  // question is whether there is an outcome, not which, they also show that the mission was not
  // won.
  const bool decided = m.FramesUntil([&] { return m.G().outcomeDecided(); }, 60 * 14);
  EXPECT_EQ(decided, c.fails);
  if (c.fails) {
    EXPECT_EQ(m.G().outcome(), MissionOutcome::Failed);
    EXPECT_GT(Height(0), -0.1f) << "failed in the step it passed height 0";
    EXPECT_TRUE(Body(0).isKinematic);
    EXPECT_FALSE(m.Enemy(0).Find("parachuteObject")->activeSelf());
  }
  // A parachuter that is shot goes on down and loses its canopy, but its body reaching the ground
  // is no landing and must not fail the mission.
  if (c.happens == OnTheWay::Killed) {
    EXPECT_NEAR(Height(0), 0.0f, 0.01f) << "the body rests on the ground";
    EXPECT_FALSE(m.Enemy(0).Find("parachuteObject")->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Parachuters, Descent,
                         ::testing::Values(DescentCase{"ReachingTheGround", OnTheWay::Nothing, true},
                                           DescentCase{"ShotDown", OnTheWay::Killed, false},
                                           DescentCase{"SwitchedOff", OnTheWay::Deactivated, false},
                                           DescentCase{"Removed", OnTheWay::Removed, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------------ the drop

TEST(Drop, TheStoryOkOpensTheDoorThenTheCharacterJumpsAndTheLandingTakesOver) {
  ScriptedWorld m;
  m.StartMission(kDropLevel);
  m.Wait(2.1);
  LevelModel& level = m.Level();
  EXPECT_EQ(m.G().state(), MissionState::Cutscene);
  ASSERT_TRUE(m.Shown(level.cutSceneObj));
  auto& heli = *level.cutSceneObj->GetComponent<CuTsceneHeli>();
  EXPECT_TRUE(m.Shown(heli.SecondaryDialogue));
  EXPECT_EQ(ActiveCameraDepth(m), 10) << "the cutscene's camera";
  EXPECT_FALSE(m.Shown("OKObjective")) << "the OK waits for the story";
  ASSERT_TRUE(m.Press("skipStory"));
  // The skip is not acted on at once: the typing takes it up at its next letter, and the first
  // letter comes only after a full second.
  m.Wait(1.2);
  ASSERT_TRUE(m.Press("OKObjective"));
  EXPECT_FALSE(m.Shown(heli.SecondaryDialogue));

  auto* door = heli.HelicopterDoor->GetComponent<ui::Animator>();
  // The waits add up from the OK. At 2.9 s the door has not started its animation and at 3.1 s it
  // has; at 4.9 s the commando still sits and at 5.1 s he drops; at 6.5 s the landing has not
  // begun and at 6.8 s it has. PlayDropToTheLanding waits 6.7 s, between the last two, so a change
  // of timing has to be made there too.
  m.Wait(2.9);
  EXPECT_NE(door->state(), CuTsceneHeli::kDoorAnimation);
  m.Wait(0.2);
  EXPECT_EQ(door->state(), CuTsceneHeli::kDoorAnimation);
  m.Wait(1.8);
  EXPECT_TRUE(m.Shown(heli.DummySittingCommando));
  EXPECT_FALSE(m.Shown(heli.DummyDroppingCommando));
  m.Wait(0.2);
  EXPECT_FALSE(m.Shown(heli.DummySittingCommando));
  EXPECT_TRUE(m.Shown(heli.DummyDroppingCommando));
  m.Wait(1.4);
  EXPECT_FALSE(m.Shown(level.LandSceneObj));
  m.Wait(0.3);
  EXPECT_TRUE(m.Shown(level.LandSceneObj));
  EXPECT_TRUE(m.Shown("skipLanding"));
  EXPECT_FALSE(m.Shown(level.cutSceneObj));
  EXPECT_EQ(m.G().state(), MissionState::Cutscene) << "the briefing waits for the landing";
}

enum class LandingEnd { Zone, Ground, Skip };

struct LandingCase {
  const char* name;
  LandingEnd first;
};

class Landing : public ::testing::TestWithParam<LandingCase> {
 protected:
  void End(LandingEnd how) {
    switch (how) {
      case LandingEnd::Zone:
        // The body is held inside the zone. With a radius of 0.5 at a height of 1 it hangs half a
        // metre clear of the ground, so only the zone can notice it.
        m.DescendingBody({0, 1, -12}, false);
        m.Frames(3);
        break;
      case LandingEnd::Ground:
        // This is about 15.6 m from the zone's centre, far beyond its radius of 4. The body's
        // lowest point is 0.1 m up, a fall of some 0.14 s, so half a second is enough for it to
        // hit the ground.
        m.DescendingBody({10, 0.6f, 0}, true);
        m.Wait(0.5);
        break;
      case LandingEnd::Skip:
        // Once the landing is over its button is hidden and cannot be pressed. The handler is then
        // called directly, so that a late skip still reaches it and is not merely kept out by the
        // missing button.
        if (!m.Press("skipLanding"))
          m.Level().LandSceneObj->Find("LandingZone")->GetComponent<DestinationTriggered>()->skipLanding();
        m.Frames(1);
        break;
    }
  }
  ScriptedWorld m;
};

TEST_P(Landing, EndsOnceAtTheFirstOfZoneGroundAndSkip) {
  m.PlayDropToTheLanding(kDropLevel);
  ASSERT_TRUE(m.Shown(m.Level().LandSceneObj));
  EXPECT_EQ(m.G().state(), MissionState::Cutscene);
  End(GetParam().first);
  EXPECT_FALSE(m.Shown(m.Level().LandSceneObj));
  EXPECT_FALSE(m.Shown("skipLanding"));
  EXPECT_EQ(m.G().state(), MissionState::Briefing);
  // The briefing is closed before the endings are repeated: if one of them opened it again, the
  // state would no longer be Playing. All three are tried, including the one that already ended
  // the landing.
  ASSERT_TRUE(m.Press("Ok_dailoug_pressed"));
  m.Frames(1);
  for (LandingEnd again : {LandingEnd::Zone, LandingEnd::Ground, LandingEnd::Skip}) End(again);
  EXPECT_EQ(m.G().state(), MissionState::Playing) << "no second briefing";
  EXPECT_FALSE(m.Shown(m.G().objective_dailoug));
}

INSTANTIATE_TEST_SUITE_P(Drop, Landing,
                         ::testing::Values(LandingCase{"TheZone", LandingEnd::Zone},
                                           LandingCase{"TheGround", LandingEnd::Ground},
                                           LandingCase{"TheSkipButton", LandingEnd::Skip}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------------- the bomb scene

TEST(BombScene, PlaysWithTheControlsAwayThenTheDetonatorCompletesTheMission) {
  ScriptedWorld m;
  m.StartMission(kBombLevel);
  m.Wait(2.1);
  engine::GameObject* site = m.Object("BombScene/BombSite");
  ASSERT_NE(site, nullptr);
  EXPECT_FALSE(site->activeInHierarchy()) << "the site waits for the briefing";
  ASSERT_TRUE(m.Press("Ok_dailoug_pressed"));
  m.Wait(0.6);
  EXPECT_TRUE(site->activeInHierarchy());
  EXPECT_TRUE(MarkerShows(site));

  const glm::vec3 post = m.Enemy(0).transform().position();
  m.Put(m.Enemy(0), {0, 0, -6});
  EXPECT_TRUE(m.Shown(m.G().gp_1)) << "an enemy on the site starts nothing";
  m.Put(m.Enemy(0), post);

  auto& handler = *site->GetComponent<CutSceneBombHandler>();
  m.Player().Teleport({0, 0, -6});
  // The controls going away marks the start of the scene, and the waits below count from that
  // frame: still planting at 3.1 s, using the device at 3.3 s, controls still away at 6.4 s and
  // back by 6.6 s.
  ASSERT_TRUE(m.FramesUntil([&] { return !m.Shown(m.G().gp_1); }));
  // The site is switched off piece by piece: without its renderer it is not seen and without its
  // collider it cannot be entered again, while its handler is still read until the end of the
  // test.
  EXPECT_FALSE(site->GetComponent<render::MeshRenderer>()->enabled());
  EXPECT_FALSE(site->GetComponent<physics::BoxCollider>()->enabled());
  EXPECT_FALSE(site->GetChild(0)->activeSelf());
  ASSERT_TRUE(handler.Character);
  auto* animator = handler.Character->GetComponent<ui::Animator>();
  EXPECT_EQ(animator->state(), CutSceneBombHandler::kPlanting);

  m.Wait(3.1);
  EXPECT_EQ(animator->state(), CutSceneBombHandler::kPlanting);
  m.Wait(0.2);
  EXPECT_EQ(animator->state(), CutSceneBombHandler::kUsingDevice);
  EXPECT_EQ(handler.Character->transform().position(), handler.DummyPosition->transform().position());
  m.Wait(3.1);
  EXPECT_FALSE(m.Shown(m.G().gp_1)) << "6.5 s into the scene";
  EXPECT_FALSE(m.Shown(handler.nextTrigger));
  m.Wait(0.2);
  EXPECT_TRUE(m.Shown(m.G().gp_1));
  EXPECT_FALSE(m.Shown(handler.Character));
  EXPECT_TRUE(m.Shown(handler.nextTrigger));
  EXPECT_EQ(m.G().outcome(), MissionOutcome::None);

  m.WalkPlayerTo({-8, 0, -12});
  EXPECT_TRUE(m.Shown(handler.MainCamBlast));
  EXPECT_TRUE(m.Shown(handler.ParticlesBlast));
  EXPECT_EQ(ActiveCameraDepth(m), 10) << "the blast is seen through its own camera";
  EXPECT_EQ(m.G().outcome(), MissionOutcome::Complete);
}

// ---------------------------------------------------------------------------------- the chosen character

struct CharacterCase {
  // The two stored choices differ in every case, so a scene that read the other campaign's number
  // would show the wrong model: with 3 and 5 stored, a normal mission must show model 3.
  const char* name;
  bool halloween;
  int normalChoice;
  int halloweenChoice;
  std::size_t shown;
  bool logged;  // the stored number has no model
};

class ChosenCharacter : public ::testing::TestWithParam<CharacterCase> {
 protected:
  void SetUp() override {
    m.w.profile->SetInt(MyGameConstants::characterPrefs, GetParam().normalChoice);
    m.w.profile->SetInt(MyGameConstants::characterPrefsHalloween, GetParam().halloweenChoice);
  }
  // Exactly the model for the case's character shows among `models`.
  void ExpectOnlyTheChosen(const std::vector<engine::Ref<engine::GameObject>>& models, const char* scene) {
    ASSERT_EQ(models.size(), 6u) << scene;
    for (std::size_t c = 0; c < models.size(); ++c)
      EXPECT_EQ(m.Shown(models[c]), c == GetParam().shown) << scene << " model " << c;
  }
  ScriptedWorld m;
};

TEST_P(ChosenCharacter, SitsInTheDropAndPlantsTheBomb) {
  const CharacterCase& c = GetParam();
  m.StartMission(kDropLevel, c.halloween);
  m.Wait(2.1);
  ExpectOnlyTheChosen(m.Level().cutSceneObj->GetComponent<CuTsceneHeli>()->CutsceneSittingHeli, "drop");
  // The log is compared with `logged` both ways, so the message must also be absent when the
  // number has a model. For a stored -1 it names character -1.
  EXPECT_EQ(m.w.log.Contains("CuTsceneHeli: there is no character " +
                             std::to_string(c.halloween ? c.halloweenChoice : c.normalChoice) +
                             "; showing character 0"),
            c.logged);

  m.StartPlaying(kBombLevel, c.halloween);
  m.WalkPlayerTo({0, 0, -6});
  auto* site = m.Object("BombScene/BombSite");
  ASSERT_NE(site, nullptr);
  ExpectOnlyTheChosen(site->GetComponent<CutSceneBombHandler>()->Level4Chars, "bomb");
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, ChosenCharacter,
    ::testing::Values(CharacterCase{"Normal", false, 3, 5, 3, false},
                      CharacterCase{"HalloweenReadsItsOwnChoice", true, 2, 4, 4, false},
                      CharacterCase{"ANumberPastTheModelsShowsTheFirst", false, 9, 1, 0, true},
                      CharacterCase{"ANegativeNumberShowsTheFirst", true, 2, -1, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

struct LandingCharacterCase {
  const char* name;
  int level;
  bool shows;
};

class LandingCharacter : public ::testing::TestWithParam<LandingCharacterCase> {};

TEST_P(LandingCharacter, ShowsUnderTheCanopyOnTheFirstLevelOnly) {
  ScriptedWorld m;
  m.w.profile->SetInt(MyGameConstants::characterPrefs, 2);
  m.PlayDropToTheLanding(GetParam().level);
  auto* figures = m.Level().LandSceneObj->GetComponent<CutSceneCharacterHandler>();
  ASSERT_NE(figures, nullptr);
  ASSERT_EQ(figures->LandingChars.size(), 6u);
  for (std::size_t c = 0; c < figures->LandingChars.size(); ++c)
    EXPECT_EQ(m.Shown(figures->LandingChars[c]), GetParam().shows && c == 2) << c;
}

INSTANTIATE_TEST_SUITE_P(Drop, LandingCharacter,
                         ::testing::Values(LandingCharacterCase{"FirstLevel", 1, true},
                                           LandingCharacterCase{"ALaterLevel", kDropLevel, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------------------------- objective items

struct ItemCase {
  const char* name;
  bool halloween;
  int level;
  const char* item;
  const char* arrow;  // the arrow that guides to it and goes with it; empty for none
  bool lastLevel;
};

class ObjectiveItem : public ::testing::TestWithParam<ItemCase> {};

TEST_P(ObjectiveItem, OnlyThePlayerTakesItAndCompletesTheMission) {
  const ItemCase& c = GetParam();
  ScriptedWorld m;
  m.StartPlaying(c.level, c.halloween);
  // A plain hidden object serves as the level's skeleton scene. It is hooked up before the item is
  // taken, so the last check can tell whether taking the item showed it.
  auto& skeleton = m.w.engine.CreateObject("CutsceneSkeleton");
  skeleton.SetActive(false);
  m.Level().CutsceneSkeleton = &skeleton;
  // Levels 8 and 9 bring out the bone only after their one counted enemy is dead. Levels 6 and 7
  // count none, so their item needs no kill.
  if (m.Level().TotalNoEnemies > 0) m.Kill(*m.Enemy(0).GetComponent<shooter::EnemyHealth>());
  engine::GameObject* item = m.Object(c.item);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(m.FramesUntil([&] { return item->activeInHierarchy(); }));
  engine::GameObject* arrow = *c.arrow ? m.Object(c.arrow) : nullptr;
  if (*c.arrow) {
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->activeInHierarchy());
  }

  // On levels 6 and 7 the last child is enemy 0, and none is counted there. On levels 8 and 9 it
  // is enemy 1, while the counted one, enemy 0, has just been killed. The walker therefore has no
  // part in the kill count.
  const int walker = static_cast<int>(m.Level().Enemies->childCount()) - 1;  // alive, and not counted
  m.Put(m.Enemy(walker), item->transform().position());
  EXPECT_EQ(m.G().outcome(), MissionOutcome::None) << "an enemy takes nothing";
  EXPECT_TRUE(item->GetComponent<physics::SphereCollider>()->enabled());
  m.Put(m.Enemy(walker), {16, 0, 16});

  m.WalkPlayerTo(item->transform().position());
  EXPECT_EQ(m.G().outcome(), MissionOutcome::Complete);
  EXPECT_FALSE(item->GetComponent<physics::SphereCollider>()->enabled());
  EXPECT_FALSE(item->GetComponent<render::MeshRenderer>()->enabled());
  EXPECT_FALSE(MarkerShows(item));
  if (arrow) {
    EXPECT_FALSE(arrow->activeSelf());
  }
  // Only level 9 ends with the skeletons; on level 8 the same kind of item must leave the object
  // hidden.
  EXPECT_EQ(skeleton.activeSelf(), c.lastLevel);
}

INSTANTIATE_TEST_SUITE_P(Items, ObjectiveItem,
                         ::testing::Values(ItemCase{"TheBriefcase", false, 6, "case", "ArrowBrief", false},
                                           ItemCase{"TheMap", false, 7, "map", "ArrowMap", false},
                                           ItemCase{"TheBone", true, 8, "BoneCollector", "", false},
                                           ItemCase{"TheBoneOfTheLastLevelShowsTheSkeletons", true, 9,
                                                    "BoneCollector", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
