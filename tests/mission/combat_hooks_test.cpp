// The combat hooks on a mission: the enemies' hit zones and headshots, bullet time, the grenade counter.
#include <gtest/gtest.h>

#include "level/location_damage.h"
#include "mission_world.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/world_impl.h"
#include "scenes/shooter_tuning.h"

namespace mission_testing {
namespace {

// The name must belong to a part the enemy has, since the result of Find is dereferenced
// unchecked.
engine::GameObject& Part(shooter::EnemyHealth& enemy, const char* name) {
  return *enemy.gameObject().Find(name);
}

// The part must also carry a LocationDamage. Tests reach through here to set its bullet-time
// chance or to call it directly, past the receiver lookup in Shoot.
LocationDamage& Zone(shooter::EnemyHealth& enemy, const char* name) {
  return *Part(enemy, name).GetComponent<LocationDamage>();
}

// A shot as the kit's firing hands it to whatever takes shots on the struck part.
void Shoot(engine::GameObject& part, engine::GameObject& shooter, float damage) {
  auto* receiver = shooter::FindInParents<shooter::ShotReceiver>(&part);
  // A failed ASSERT returns from this helper only, which is why it must be void; the calling test
  // records the failure and runs on.
  ASSERT_NE(receiver, nullptr);
  receiver->OnShot({.object = &part,
                    .point = part.transform().position(),
                    .direction = {0, 0, 1},
                    .damage = damage,
                    .weaponSlot = 2,
                    .shooter = &shooter});
}

// Puts the player a few steps in front of the enemy, well within the headshot range.
void StandBefore(MissionWorld& m, shooter::EnemyHealth& enemy) {
  // Minus z is the side that the fixed direction {0, 0, 1} in Shoot comes from, so position and
  // shot agree.
  m.Player().Teleport(enemy.transform().position() - glm::vec3(0, 0, 5));
}

// Counts over the whole event log of the world, so a test that expects 0 or 1 needs a fresh
// MissionWorld for each case.
int HeadshotsHeard(const MissionWorld& m) {
  int count = 0;
  for (const auto& e : m.w.audio.events) count += e.kind == "play" && e.clip == "headshot";
  return count;
}

bool NoticeShown(const MissionWorld& m) {
  return m.Shown("headShotText");
}

TEST(HitZones, APlayersHitCountsByThePartAndAnEnemysHitsUnchanged) {
  struct Case {
    const char* part;
    bool byPlayer;
    float loss;
  };
  // The same 10 points are expected to cost 10 times the zone's multiplier from the player, but
  // plainly 10 on the head from another enemy. The multipliers come from the tuning table, so
  // retuning it does not break the test.
  for (const Case c : {Case{"Body", true, 10 * scenes::kHitZones.bodyMultiplier},
                       Case{"Head", true, 10 * scenes::kHitZones.headMultiplier}, Case{"Head", false, 10}}) {
    MissionWorld m;
    m.StartPlaying(1);
    shooter::EnemyHealth& enemy = *m.Enemies()[0];
    // Level 1 has a second soldier, who serves as the shooter that is not the player.
    engine::GameObject& from = c.byPlayer ? m.Player().gameObject() : m.Enemies()[1]->gameObject();
    Shoot(Part(enemy, c.part), from, 10);
    EXPECT_FLOAT_EQ(enemy.hitPoints(), enemy.maxHitPoints - c.loss) << c.part << " " << c.byPlayer;
  }
}

TEST(Headshots, OnlyAPlayersKillOnTheHeadFromCloserThanTheRangeAndNotByABlast) {
  struct Case {
    float distance;
    bool explosion;
    bool headshot;
  };
  const float range = scenes::kHitZones.headshotRange;
  // The limit is strict: half a metre inside the range counts, exactly at the range does not. The
  // third case is close enough at 3 m, so only the explosion flag can deny it the headshot.
  for (const Case c : {Case{range - 0.5f, false, true}, Case{range, false, false}, Case{3, true, false}}) {
    SCOPED_TRACE(testing::Message() << "from " << c.distance << " explosion " << c.explosion);
    MissionWorld m;
    m.StartPlaying(1);
    LocationDamage& head = Zone(*m.Enemies()[0], "Head");
    // With a chance of 0 the kill cannot start bullet time, which would change the time scale
    // under the waits below.
    head.sloMoKillChance = 0;
    const glm::vec3 from = head.transform().position() - glm::vec3(0, 0, c.distance);
    // The range is judged from the origin passed here. The player is not moved, so the loudness
    // checked below depends on a different distance, from his camera to the head.
    head.ApplyDamage(1000, {0, 0, 1}, from, &m.Player().gameObject(), true, c.explosion);
    m.Frames(2);
    EXPECT_TRUE(m.Enemies()[0]->dead());
    EXPECT_EQ(HeadshotsHeard(m), c.headshot ? 1 : 0);
    if (const auto* played = m.w.audio.LastPlayOf("headshot")) {
      // Heard from the head: fainter with the distance to the player's ears.
      const glm::vec3 ears = m.Player().gameObject().Find("FirstPersonCamera")->transform().position();
      const float gain =
          shooter::DistanceGain(head.headShotSound, glm::distance(ears, head.transform().position()));
      EXPECT_NEAR(played->volume, scenes::kHitZones.headshotVolume * gain, 1e-4f);
      // A gain this low proves the player really stands far off; near 1, the volume check could
      // not tell a faded sound from an unfaded one.
      EXPECT_LT(gain, 0.2f);
    }
    EXPECT_EQ(NoticeShown(m), c.headshot);
    m.Wait(1.6);
    EXPECT_FALSE(NoticeShown(m));
  }
}

TEST(Headshots, NeverTwiceOnAPartNorOnACorpse) {
  // A head kill is heard once and the second shot adds nothing; after a body kill the shot at the
  // corpse's head is not heard at all.
  for (const char* killedBy : {"Head", "Body"}) {
    MissionWorld m;
    m.StartPlaying(1);
    shooter::EnemyHealth& enemy = *m.Enemies()[0];
    Zone(enemy, "Head").sloMoKillChance = 0;
    StandBefore(m, enemy);
    Shoot(Part(enemy, killedBy), m.Player().gameObject(), 1000);
    ASSERT_TRUE(enemy.dead());
    Shoot(Part(enemy, "Head"), m.Player().gameObject(), 1000);
    EXPECT_EQ(HeadshotsHeard(m), killedBy == std::string("Head") ? 1 : 0) << killedBy;
  }
}

TEST(Headshots, BulletTimeByChanceThroughTheMissionsTimeScale) {
  // Chances of 1 and 0 take the luck out of the draw, so both outcomes can be tested exactly.
  for (const float chance : {1.0f, 0.0f}) {
    MissionWorld m;
    m.StartPlaying(1);  // two soldiers: the first kill leaves the mission in play
    LocationDamage& head = Zone(*m.Enemies()[0], "Head");
    head.sloMoKillChance = chance;
    StandBefore(m, *m.Enemies()[0]);
    Shoot(Part(*m.Enemies()[0], "Head"), m.Player().gameObject(), 1000);
    // Checked first, so that a missing bullet time in the 0 case cannot come from a missing
    // headshot.
    ASSERT_EQ(HeadshotsHeard(m), 1);
    EXPECT_EQ(m.Player().inSlowMotion(), chance == 1.0f);
    EXPECT_DOUBLE_EQ(m.TimeScale(), chance == 1.0f ? scenes::kHitZones.bulletTimeScale : 1.0) << chance;
    m.Wait(scenes::kHitZones.sloMoSeconds + 0.1);
    EXPECT_FALSE(m.Player().inSlowMotion());
    EXPECT_EQ(m.TimeScale(), 1.0);
  }
}

TEST(HitZones, ALivingEnemysPartStopsMeetingACorpsesParts) {
  MissionWorld m;
  m.StartPlaying(1);
  shooter::EnemyHealth& dead = *m.Enemies()[0];
  shooter::EnemyHealth& alive = *m.Enemies()[1];
  m.Kill(dead);
  auto* world = physics::PhysicsWorld::Of(m.w.engine);
  const auto touch = [&](shooter::EnemyHealth& other) {
    engine::GameObject& part = Part(other, "Body");
    auto* collider = part.GetComponent<physics::Collider>();
    // The contact is reported by hand instead of being simulated; the answer is then read from the
    // physics world's set of ignored collider pairs.
    Zone(alive, "Head").OnCollisionEnter({.gameObject = &part, .collider = collider});
    const auto* mine = Part(alive, "Head").GetComponent<physics::Collider>();
    return world->impl().ignored.count(physics::PairOf(collider->instance_id(), mine->instance_id())) == 1;
  };
  EXPECT_FALSE(touch(alive)) << "its own body";
  EXPECT_TRUE(touch(dead));
}

TEST(GrenadeCounter, ShowsTheGrenadesCarriedOnceASecond) {
  MissionWorld m;
  m.StartPlaying(3);
  m.Weapons().SetGrenades(3);
  // The text is refreshed once a second, so the new count needs a full second to be sure to
  // appear.
  m.Wait(1.0);
  ui::Text& count = *m.G().gp_3->Find("GernadeCount")->GetComponent<ui::Text>();
  EXPECT_EQ(count.text, "3");
  ASSERT_TRUE(m.Press("grenade"));
  // Two frames are enough for the throw but fall short of the next refresh: the count is already 2
  // while the text still reads 3.
  m.Frames(2);
  EXPECT_EQ(m.Weapons().grenades(), 2);
  EXPECT_EQ(count.text, "3") << "read once a second";
  m.Wait(1.0);
  EXPECT_EQ(count.text, "2");
}

}  // namespace
}  // namespace mission_testing
