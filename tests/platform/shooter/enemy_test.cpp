#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/damage.h"
#include "platform/shooter/enemy_blueprint.h"
#include "platform/shooter/enemy_controller.h"
#include "platform/shooter/enemy_health.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/shooter/waypoint_graph.h"
#include "support/test_world.h"

namespace {

using shooter::DamageInfo;
using shooter::EnemyController;
using shooter::EnemyHealth;
using shooter::EnemySpec;
using State = shooter::EnemyController::State;
using testing_support::TestWorld;

// Stands in for the player: what the enemies look for, aim at and hurt.
struct PlayerDouble : engine::Component, shooter::Damageable {
  // Grows by one for each ApplyDamage call, so its size can be compared with the hits an enemy
  // claims to have scored.
  std::vector<DamageInfo> hits;
  // Set by hand in a test. ApplyDamage leaves it alone, so the double survives any number of hits
  // until a test says otherwise.
  bool killed = false;
  void ApplyDamage(const DamageInfo& damage) override { hits.push_back(damage); }
  bool dead() const override { return killed; }
};

// Returned by value, so a test can change single fields without affecting others. Expected numbers
// elsewhere depend on these: a 10 point head shot leaves 100 - 10 * 3 = 70, and a 120 degree cone
// reaches 60 degrees to either side.
EnemySpec TestSpec() {
  EnemySpec tuning;
  tuning.hitPoints = 100;
  tuning.sightRange = 30;
  tuning.sightFovDegrees = 120;
  tuning.sightInterval = 0.1f;
  tuning.reactionSeconds = 0.6f;
  tuning.accuracy = 0.5f;
  tuning.turnRateDegrees = 180;
  tuning.attackRange = 20;
  tuning.damagePerShot = 7;
  tuning.fireInterval = 0.5f;
  tuning.headMultiplier = 3;
  tuning.bodyMultiplier = 0.8f;
  tuning.hearingRange = 25;
  return tuning;
}

// The enemy's forward against the direction to `point`, on the ground plane, in degrees.
float AngleTo(const engine::GameObject& enemy, const glm::vec3& point) {
  glm::vec3 forward = enemy.transform().forward();
  glm::vec3 to = point - enemy.transform().position();
  // Dropping the height leaves only the heading. `point` must not lie straight above or below the
  // enemy, or normalizing the zero vector gives NaN.
  forward.y = to.y = 0;
  // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN; the
  // clamp keeps it in range.
  return glm::degrees(
      std::acos(std::clamp(glm::dot(glm::normalize(forward), glm::normalize(to)), -1.0f, 1.0f)));
}

// A world with physics, a ground plane at y = 0, a stand-in player and the enemies under test.
class EnemyWorld : public ::testing::Test {
 public:
  // GoogleTest constructs a new fixture for each test, so no enemy, wall or clock reading carries
  // over from one test to the next.
  EnemyWorld() { BuildGround(w); }

  // Static and given its world, like the helpers below, so that HitSequence can build the same
  // scene in a world of its own without a fixture.
  static void BuildGround(TestWorld& world) {
    world.engine.CreateObject("PhysicsWorld").AddComponent<physics::PhysicsWorld>();
    engine::Blueprint ground{.name = "Ground"};
    ground.components.push_back([](engine::GameObject& o) { o.AddComponent<physics::PlaneCollider>(); });
    world.engine.Spawn(ground);
  }

  // `centre` is the middle of the box, not its foot: a 3 m high wall standing on the ground needs
  // y = 1.5.
  static engine::GameObject& AddWall(TestWorld& world, glm::vec3 centre, glm::vec3 size) {
    engine::Blueprint wall{.name = "Wall", .position = centre};
    wall.components.push_back(
        [size](engine::GameObject& o) { o.AddComponent<physics::BoxCollider>().size = size; });
    return world.engine.Spawn(wall);
  }
  engine::GameObject& AddWall(glm::vec3 centre, glm::vec3 size) { return AddWall(w, centre, size); }

  // The object's position is at the feet. The capsule's centre therefore sits half its height
  // above it, 1.8 / 2 = 0.9, and the capsule reaches from the ground to 1.8 m.
  static engine::GameObject& AddPlayer(TestWorld& world, glm::vec3 feet) {
    engine::Blueprint player{.name = "Player", .tag = "Player", .position = feet};
    player.components.push_back([](engine::GameObject& o) {
      auto& body = o.AddComponent<physics::Rigidbody>();
      body.isKinematic = true;
      auto& capsule = o.AddComponent<physics::CapsuleCollider>();
      capsule.radius = 0.35f;
      capsule.height = 1.8f;
      capsule.center = {0, 0.9f, 0};
      capsule.filter = physics::DefaultFilter(physics::kPlayer);
      o.AddComponent<PlayerDouble>();
    });
    return world.engine.Spawn(player);
  }
  // Also stores the object in player_object, which tests use to move the player or name it as
  // attacker. A second call would replace the stored pointer.
  PlayerDouble& AddPlayer(glm::vec3 feet) {
    player_object = &AddPlayer(w, feet);
    return *player_object->GetComponent<PlayerDouble>();
  }

  // The patrol decides the starting state the tests expect: Idle when it is empty, Patrol when it
  // has points. A yaw of 0 faces +z and 90 faces +x.
  static EnemyController& AddEnemy(TestWorld& world, const EnemySpec& tuning, glm::vec3 feet, float yaw,
                                   std::vector<glm::vec3> patrol = {}) {
    return *world.engine.Spawn(shooter::EnemyBlueprint(tuning, feet, yaw, std::move(patrol)))
                .GetComponent<EnemyController>();
  }
  EnemyController& AddEnemy(const EnemySpec& tuning, glm::vec3 feet, float yaw,
                            std::vector<glm::vec3> patrol = {}) {
    return AddEnemy(w, tuning, feet, yaw, std::move(patrol));
  }

  static EnemyHealth& HealthOf(EnemyController& enemy) { return *enemy.GetComponent<EnemyHealth>(); }

 protected:
  TestWorld w;
  // Null until the member AddPlayer has run; the static overload does not set it.
  engine::GameObject* player_object = nullptr;
};

// --- damage and death

using EnemyDeath = EnemyWorld;

// Both shots are applied with no frame between them, so the second arrives before any update could
// have dealt with the death. It must reach neither listener, and the hit points end at 0, not at
// 100 - 300 = -200.
TEST_F(EnemyDeath, IsAnnouncedOnceWhenTwoKillingShotsLandInOneStep) {
  EnemyController& enemy = AddEnemy(TestSpec(), {0, 0, 0}, 0);
  EnemyHealth& health = HealthOf(enemy);
  int deaths = 0;
  int hurts = 0;
  health.AddDeathListener([&](EnemyHealth&) { ++deaths; });
  health.AddDamageListener([&](EnemyHealth&, const DamageInfo&) { ++hurts; });
  w.Frames(2);
  health.ApplyDamage({.amount = 150});
  health.ApplyDamage({.amount = 150});
  w.Frames(2);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(hurts, 1);  // the second shot hit a corpse
  EXPECT_TRUE(health.dead());
  EXPECT_FLOAT_EQ(health.hitPoints(), 0.0f);
  EXPECT_EQ(enemy.state(), State::Dead);
}

// The hit points go 100, 40, then stay at 40 through the zero, negative and NaN amounts, and reach
// 0 with the last 40. A NaN that got into the subtraction would make the total NaN, and no later
// comparison with zero would come out true.
TEST_F(EnemyDeath, ComesWithTheHitThatTakesTheLastPointNotBefore) {
  EnemyController& enemy = AddEnemy(TestSpec(), {0, 0, 0}, 0);
  EnemyHealth& health = HealthOf(enemy);
  int deaths = 0;
  health.AddDeathListener([&](EnemyHealth&) { ++deaths; });
  health.ApplyDamage({.amount = 60});
  health.ApplyDamage({.amount = 0});
  health.ApplyDamage({.amount = -30});  // no healing through negative damage
  health.ApplyDamage({.amount = std::nanf("")});
  EXPECT_FLOAT_EQ(health.hitPoints(), 40.0f);
  EXPECT_EQ(deaths, 0);
  health.ApplyDamage({.amount = 40});
  EXPECT_EQ(deaths, 1);
}

// `part` is both the name of the child object to look up and the name of the test. `multiplier`
// has to agree with headMultiplier or bodyMultiplier in TestSpec.
struct PartCase {
  std::string part;
  float multiplier;
  bool headshot;
};

class EnemyBodyPart : public EnemyWorld, public ::testing::WithParamInterface<PartCase> {};

TEST_P(EnemyBodyPart, PassesTheShotTimesItsMultiplierToTheEnemy) {
  const PartCase& c = GetParam();
  EnemyController& enemy = AddEnemy(TestSpec(), {0, 0, 0}, 0);
  w.Frames(1);
  engine::GameObject* part = enemy.gameObject().Find(c.part);
  ASSERT_NE(part, nullptr);
  // The receiver is looked for from the part upwards, so it may sit on the part itself or on an
  // object above it.
  auto* receiver = shooter::FindInParents<shooter::ShotReceiver>(part);
  ASSERT_NE(receiver, nullptr);
  engine::GameObject& shooter_object = w.engine.CreateObject("Shooter");
  // The shot is handed over directly instead of being cast as a ray, which leaves aim out of the
  // result. With 10 damage the head case expects 70 points left and the body case 100 - 10 * 0.8 =
  // 92.
  receiver->OnShot({.object = part, .direction = {0, 0, -1}, .damage = 10, .shooter = &shooter_object});
  EnemyHealth& health = HealthOf(enemy);
  EXPECT_FLOAT_EQ(health.hitPoints(), 100.0f - 10.0f * c.multiplier);
  EXPECT_EQ(health.lastDamage().headshot, c.headshot);
  EXPECT_EQ(health.lastDamage().attacker, &shooter_object);
}

// The last argument names each case after its part. GoogleTest needs such names to be unique and
// made of letters, digits and underscores, which holds for the other named suites below as well.
INSTANTIATE_TEST_SUITE_P(Parts, EnemyBodyPart,
                         ::testing::Values(PartCase{"Head", 3.0f, true}, PartCase{"Body", 0.8f, false}),
                         [](const auto& info) { return info.param.part; });

TEST_F(EnemyDeath, LeavesACorpseThatLiesDownAndStopsShotsNoLonger) {
  PlayerDouble& player = AddPlayer({0, 0, 8});
  EnemyController& enemy = AddEnemy(TestSpec(), {0, 0, 0}, 0);
  int shots = 0;
  enemy.AddShotListener([&](EnemyController&, bool) { ++shots; });
  // Long enough for the 0.6 s reaction to pass and a first shot to follow, so the silence checked
  // later is a change and not just a slow start.
  w.Wait(1.0);
  ASSERT_GT(shots, 0);  // it was fighting

  auto* world = physics::PhysicsWorld::Of(w.engine);
  // Casts a level ray along +x that starts 3 m to the left of the point and ends 3 m to its right.
  const auto across = [&](glm::vec3 through) {
    return world->Raycast(through - glm::vec3(3, 0, 0), {1, 0, 0}, 6.0f);
  };
  // The same kind of ray has to hit the living enemy first; otherwise the miss at the end could
  // just as well mean a badly placed ray.
  ASSERT_TRUE(across(enemy.gameObject().Find("Body")->transform().position()).has_value());  // alive: hit

  HealthOf(enemy).ApplyDamage({.amount = 500});
  // Cleared after the killing hit, so whatever is counted from here on was fired by a dead enemy.
  shots = 0;
  const std::size_t hits_before = player.hits.size();
  w.Wait(2.0);
  EXPECT_EQ(enemy.state(), State::Dead);
  EXPECT_EQ(shots, 0);
  EXPECT_EQ(player.hits.size(), hits_before);
  // The up axis has to be level: 0.05 allows a tilt of about 3 degrees.
  EXPECT_LT(std::abs(enemy.transform().up().y), 0.05f);  // lying on the ground
  // Each collider is checked because a single one left in its old group could still stop shots.
  for (auto* collider : enemy.gameObject().GetComponentsInChildren<physics::Collider>(true))
    EXPECT_EQ(collider->filter.group, physics::kDebris);
  // A shot across the body where it lies passes through the corpse.
  glm::vec3 body = enemy.gameObject().Find("Body")->transform().position();
  body.y = 0.15f;  // just above the ground
  const auto hit = across(body);
  EXPECT_FALSE(hit.has_value()) << "hit " << (hit ? hit->gameObject->name() : "");
}

// --- sight

struct SightCase {
  std::string name;
  glm::vec3 player;
  bool alerted_first;  // heard something beforehand: it looks every way
  bool seen;
};

class EnemySight : public EnemyWorld, public ::testing::WithParamInterface<SightCase> {};

// An unaware enemy must have the player both within 30 m and inside its cone. Once alerted the
// cone no longer counts, but the range still does.
TEST_P(EnemySight, NeedsRangeAndTheConeUntilAlerted) {
  const SightCase& c = GetParam();
  AddPlayer(c.player);
  EnemyController& enemy = AddEnemy(TestSpec(), {0, 0, 0}, 0);  // facing +z, 120 degree cone
  w.Frames(1);
  if (c.alerted_first) enemy.Alert({0, 0, 0});  // a noise at its own feet: nowhere to go, nothing to face
  // Holds several looks at 0.1 s intervals yet ends before the 0.6 s reaction time, so an enemy
  // that has seen the player is expected in Alerted and not yet in Attack.
  w.Wait(0.5);
  EXPECT_EQ(enemy.playerVisible(), c.seen);
  // After an alert the state no longer shows whether the player was seen, so those cases rest on
  // playerVisible() alone.
  if (!c.alerted_first) {
    EXPECT_EQ(enemy.state(), c.seen ? State::Alerted : State::Idle);
  }
}

// Bearings are measured from +z towards +x, matching an enemy at the origin with yaw 0.
// AtBearing(50, 10) gives about x = 7.7, z = 6.4; a negative bearing lies on the -x side.
glm::vec3 AtBearing(float degrees, float distance) {
  return {distance * std::sin(glm::radians(degrees)), 0, distance * std::cos(glm::radians(degrees))};
}

// The cases sit on both sides of each limit: 50 and -70 degrees around the 60 degree half cone, 10
// and 35 m around the 30 m range.
INSTANTIATE_TEST_SUITE_P(Cases, EnemySight,
                         ::testing::Values(SightCase{"AheadWithinRange", AtBearing(0, 10), false, true},
                                           SightCase{"AheadBeyondRange", AtBearing(0, 35), false, false},
                                           SightCase{"InsideTheConeEdge", AtBearing(50, 10), false, true},
                                           SightCase{"OutsideTheConeEdge", AtBearing(-70, 10), false, false},
                                           SightCase{"BehindWhileUnaware", AtBearing(180, 5), false, false},
                                           SightCase{"BehindOnceAlerted", AtBearing(180, 5), true, true},
                                           SightCase{"BeyondRangeEvenAlerted", AtBearing(180, 35), true,
                                                     false}),
                         [](const auto& info) { return info.param.name; });

enum class LineOpens { WallRemoved, PlayerStepsOut };

class EnemyLineOfSight : public EnemyWorld, public ::testing::WithParamInterface<LineOpens> {};

TEST_P(EnemyLineOfSight, IsBlockedByAWallUntilTheLineOpens) {
  AddPlayer({0, 0, 10});
  // Spans x from -2 to 2 halfway to the player, so the straight line at x = 0 runs into it.
  engine::GameObject& wall = AddWall({0, 1.5f, 5}, {4, 3, 0.5f});
  EnemyController& enemy = AddEnemy(TestSpec(), {0, 0, 0}, 0);
  w.Wait(1.0);
  EXPECT_FALSE(enemy.playerVisible());
  EXPECT_EQ(enemy.state(), State::Idle);

  // From (5, 0, 10) the line to the enemy crosses z = 5 at x = 2.5, past the wall's end at 2. The
  // player is then about 27 degrees off the enemy's forward and 11 m away, still inside cone and
  // range.
  if (GetParam() == LineOpens::WallRemoved)
    wall.SetActive(false);
  else
    player_object->transform().localPosition = {5, 0, 10};
  // Three sight intervals of 0.1 s, so at least one look falls after the line has opened.
  w.Wait(0.3);
  EXPECT_TRUE(enemy.playerVisible());
  EXPECT_TRUE(enemy.aware());
}

INSTANTIATE_TEST_SUITE_P(Ways, EnemyLineOfSight,
                         ::testing::Values(LineOpens::WallRemoved, LineOpens::PlayerStepsOut),
                         [](const auto& info) {
                           return std::string(info.param == LineOpens::WallRemoved ? "WallRemoved"
                                                                                   : "PlayerStepsOut");
                         });

// A plain TEST_F on a fixture that also serves TEST_P, so GetParam() must not be called here.
TEST_F(EnemySight, IsTestedOncePerSightIntervalEachEnemyAtItsOwnPhase) {
  EnemySpec tuning = TestSpec();
  tuning.sightInterval = 0.5f;
  AddPlayer({0, 0, 15});
  // The enemies stand at x = -7, -5 and so on up to 7. Their lines to the player cross this wall
  // between x = -3.5 and 3.5, well inside its 30 m, so removing it opens the view for all eight at
  // the same moment.
  engine::GameObject& wall = AddWall({0, 1.5f, 7.5f}, {30, 3, 0.5f});
  std::vector<EnemyController*> enemies;
  for (int i = 0; i < 8; ++i) enemies.push_back(&AddEnemy(tuning, {-7.0f + 2.0f * i, 0, 0}, 0));
  w.Wait(1.0);
  wall.SetActive(false);
  const double opened = w.engine.time().time;
  // -1 marks an enemy that has not noticed yet; one that never does keeps it and fails the lower
  // bound below.
  std::vector<double> noticed(enemies.size(), -1.0);
  while (w.engine.time().time < opened + 1.0) {
    w.Frames(1);
    for (std::size_t i = 0; i < enemies.size(); ++i)
      if (noticed[i] < 0 && enemies[i]->playerVisible()) noticed[i] = w.engine.time().time - opened;
  }
  // One fixed step plus one frame, about 0.037 s, is the slack for a look being made in a physics
  // step but read only after the frame. With the 0.5 s interval the latest permitted notice is
  // about 0.537 s.
  const double step = w.engine.time().fixedDeltaTime + 1.0 / 60;
  for (const double delay : noticed) {
    EXPECT_GE(delay, 0.0) << "never noticed";
    EXPECT_LE(delay, tuning.sightInterval + step);
  }
  // Looks every step would notice at once, all together; looks in step with each other, all at one moment.
  const auto [first, last] = std::minmax_element(noticed.begin(), noticed.end());
  EXPECT_GT(*last, 2 * step);
  EXPECT_GT(*last - *first, 0.1);
}

// --- reaction, turning, firing

class EnemyReaction : public EnemyWorld, public ::testing::WithParamInterface<float> {};

TEST_P(EnemyReaction, FirstShotComesAfterTheReactionTimeAndOthersFollow) {
  EnemySpec tuning = TestSpec();
  tuning.reactionSeconds = GetParam();
  AddPlayer({0, 0, 8});
  EnemyController& enemy = AddEnemy(tuning, {0, 0, 0}, 0);
  std::vector<double> shots;
  // Takes the time the enemy itself recorded for the shot, not the end of the frame in which the
  // test hears of it.
  enemy.AddShotListener([&](EnemyController& e, bool) { shots.push_back(e.lastShotTime()); });
  double first_sight = -1;
  while (w.engine.time().time < 4.0) {
    w.Frames(1);
    // Read after the frame, so it can lag behind the real moment of sighting; the tolerance below
    // makes up for that.
    if (first_sight < 0 && enemy.aware()) first_sight = w.engine.time().time;
  }
  ASSERT_GE(first_sight, 0.0);
  // Even the 1.2 s case has room: its third shot is due near 1.2 + 2 * 0.5 = 2.2 s after first
  // sight, well within the 4 s.
  ASSERT_GE(shots.size(), 3u);
  const double tolerance = 1.0 / 60 + w.engine.time().fixedDeltaTime;
  // With a 0.3 s reaction and a tolerance of about 0.037 s, the first shot must fall between
  // roughly 0.26 and 0.4 s after first sight.
  EXPECT_GE(shots.front(), first_sight + tuning.reactionSeconds - tolerance);
  EXPECT_LE(shots.front(), first_sight + tuning.reactionSeconds + 0.1);
  for (std::size_t i = 1; i < shots.size(); ++i)
    EXPECT_GE(shots[i] - shots[i - 1], tuning.fireInterval - tolerance);
}

INSTANTIATE_TEST_SUITE_P(Delays, EnemyReaction, ::testing::Values(0.3f, 1.2f));

using EnemyTurn = EnemyWorld;

TEST_F(EnemyTurn, FacesAPlayerBehindOnlyAfterTheTurnTakesAndShootsOnlyThen) {
  EnemySpec tuning = TestSpec();
  tuning.turnRateDegrees = 90;  // half a turn in 2 s
  tuning.reactionSeconds = 0.2f;
  // The 0.3 m to the side puts the player at about 178 degrees instead of exactly 180, so one way
  // round is the shorter one.
  const glm::vec3 player_feet{0.3f, 0, -10};
  AddPlayer(player_feet);
  EnemyController& enemy = AddEnemy(tuning, {0, 0, 0}, 0);
  int shots = 0;
  enemy.AddShotListener([&](EnemyController&, bool) { ++shots; });
  w.Frames(1);
  // The player is outside the cone, so without this alert nothing would make the enemy turn.
  enemy.Alert(player_feet);
  float largest_turn = 0;
  float yaw = enemy.yawDegrees();
  while (w.engine.time().time < 1.0) {
    w.Frames(1);
    // remainder brings the difference into -180 to 180, so a step from 359 to 1 degree counts as 2
    // and not as 358.
    const float turned = std::abs(std::remainder(enemy.yawDegrees() - yaw, 360.0f));
    largest_turn = std::max(largest_turn, turned);
    yaw = enemy.yawDegrees();
  }
  // After 1 s at 90 degrees per second about 88 of the 178 degrees are still left. The whole turn
  // takes about 2 s, which the further 1.3 s below covers.
  EXPECT_GT(AngleTo(enemy.gameObject(), player_feet), 60.0f);
  EXPECT_EQ(shots, 0);
  // At most one fixed step's worth a frame (frames of 1/60 s hold at most one 0.02 s step).
  EXPECT_LE(largest_turn, tuning.turnRateDegrees * w.engine.time().fixedDeltaTime + 0.01f);
  w.Wait(1.3);
  EXPECT_LT(AngleTo(enemy.gameObject(), player_feet), 3.0f);
  EXPECT_GT(shots, 0);
}

using EnemyFire = EnemyWorld;

TEST_F(EnemyFire, ReportsEveryShotAndAHitHurtsThePlayerFromTheEnemy) {
  PlayerDouble& player = AddPlayer({0, 0, 6});
  EnemyController& enemy = AddEnemy(TestSpec(), {0, 0, 0}, 0);
  int reported = 0;
  int reported_hits = 0;
  enemy.AddShotListener([&](EnemyController&, bool hit) {
    ++reported;
    reported_hits += hit ? 1 : 0;
  });
  w.Wait(6.0);
  // At one shot each 0.5 s after the 0.6 s reaction, about 11 shots fit into 6 s, so more than 5
  // leaves a wide margin.
  ASSERT_GT(reported, 5);
  EXPECT_EQ(reported, enemy.shotsFired());
  EXPECT_EQ(reported_hits, enemy.shotsHit());
  // Three separate counts have to agree: what the listener heard, what the enemy tallied and what
  // the player received. A hit reported without damage, or damage without a report, shows up here.
  ASSERT_EQ(player.hits.size(), static_cast<std::size_t>(reported_hits));
  ASSERT_GT(reported_hits, 0);
  for (const DamageInfo& hit : player.hits) {
    EXPECT_FLOAT_EQ(hit.amount, 7.0f);
    EXPECT_EQ(hit.kind, shooter::DamageKind::Bullet);
    EXPECT_EQ(hit.attacker, &enemy.gameObject());
    EXPECT_NEAR(glm::length(hit.direction), 1.0f, 1e-4f);
    EXPECT_GT(hit.direction.z, 0.9f);  // from the enemy towards the player
  }
}

TEST_F(EnemyFire, StopsWhenThePlayerIsDead) {
  PlayerDouble& player = AddPlayer({0, 0, 6});
  EnemyController& enemy = AddEnemy(TestSpec(), {0, 0, 0}, 0);
  w.Wait(2.0);
  ASSERT_GT(enemy.shotsFired(), 0);
  player.killed = true;
  // Gives the enemy time to notice the death before the count is taken. In the 2 s after that,
  // four more shots would be due if it went on firing.
  w.Wait(0.2);
  const int fired = enemy.shotsFired();
  w.Wait(2.0);
  EXPECT_EQ(enemy.shotsFired(), fired);
}

struct ChanceCase {
  float distance;
  float chance;
};

// HitChance is static and takes only the tuning and a distance, so this suite needs no world.
class EnemyHitChance : public ::testing::TestWithParam<ChanceCase> {};

TEST_P(EnemyHitChance, IsTheAccuracyAtTenMetresFallingWithDistanceWithinBounds) {
  EnemySpec tuning;
  tuning.accuracy = 0.4f;
  EXPECT_NEAR(EnemyController::HitChance(tuning, GetParam().distance), GetParam().chance, 1e-5f);
}

// The expected values follow accuracy * 10 / distance, held between 0.05 and 0.95. With 0.4, 20 m
// gives 0.2; 2 m would give 2.0 and is cut to 0.95; 1000 m would give 0.004 and is raised to 0.05.
INSTANTIATE_TEST_SUITE_P(Distances, EnemyHitChance,
                         ::testing::Values(ChanceCase{10, 0.4f}, ChanceCase{20, 0.2f}, ChanceCase{5, 0.8f},
                                           ChanceCase{2, 0.95f}, ChanceCase{0, 0.95f}, ChanceCase{80, 0.05f},
                                           ChanceCase{1000, 0.05f}));

// The hits and misses of the first shots of an enemy fighting a player 12 m away, in a world seeded so.
std::vector<bool> HitSequence(std::uint64_t seed, std::size_t shots) {
  TestWorld world;
  // Seeded before anything is spawned, so that random numbers drawn while the scene is set up also
  // come from the chosen seed.
  world.engine.random().Seed(seed);
  EnemyWorld::BuildGround(world);
  EnemyWorld::AddPlayer(world, {0, 0, 12});
  EnemyController& enemy = EnemyWorld::AddEnemy(world, TestSpec(), {0, 0, 0}, 0);
  std::vector<bool> hits;
  enemy.AddShotListener([&](EnemyController&, bool hit) { hits.push_back(hit); });
  // The 3600 frames, 60 s of play, stop the loop if the enemy ceases to fire. The result can then
  // be shorter than asked for, which is why the caller checks its size first.
  for (int frame = 0; frame < 60 * 60 && hits.size() < shots; ++frame) world.Frames(1);
  return hits;
}

TEST(EnemyHitRolls, RepeatWithTheSameSeedAndDifferWithAnother) {
  const std::vector<bool> first = HitSequence(7, 24);
  ASSERT_EQ(first.size(), 24u);
  // At 12 m the chance is 0.5 * 10 / 12, about 0.42, so 24 shots should hold both hits and misses.
  // A sequence of one kind only would make the comparisons between seeds say nothing.
  EXPECT_THAT(first, ::testing::Contains(true));
  EXPECT_THAT(first, ::testing::Contains(false));
  EXPECT_EQ(HitSequence(7, 24), first);
  EXPECT_NE(HitSequence(8, 24), first);
}

// --- alerts: retaliation, hearing, a disabled controller

using EnemyAlert = EnemyWorld;

TEST_F(EnemyAlert, DamageFromBehindAlertsAtOnceAndItTurnsToShootBack) {
  PlayerDouble& player = AddPlayer({0, 0, -8});
  EnemyController& enemy = AddEnemy(TestSpec(), {0, 0, 0}, 0);
  w.Wait(0.5);
  ASSERT_EQ(enemy.state(), State::Idle);
  // The direction is that of the shot's flight: from the player at z = -8 towards +z, into the
  // enemy's back.
  HealthOf(enemy).ApplyDamage(
      {.amount = 10, .point = {0, 1.2f, 0}, .direction = {0, 0, 1}, .attacker = player_object});
  EXPECT_TRUE(enemy.aware());  // before any further step
  // Half a turn at 180 degrees per second takes 1 s, so 3 s leaves time for the 0.6 s reaction and
  // some shots.
  w.Wait(3.0);
  EXPECT_EQ(enemy.state(), State::Attack);
  EXPECT_LT(AngleTo(enemy.gameObject(), player_object->transform().position()), 10.0f);
  EXPECT_GT(enemy.shotsFired(), 0);
  EXPECT_EQ(player.hits.size(), static_cast<std::size_t>(enemy.shotsHit()));
}

struct HearingCase {
  std::string name;
  float distance;
  bool alerted;
};

class EnemyHearing : public EnemyWorld, public ::testing::WithParamInterface<HearingCase> {};

// There is no player in this world, so awareness can come only from the noise. It is checked right
// after HearNoise with no frame in between: the alert has to take effect within the call.
TEST_P(EnemyHearing, ANoiseAlertsEnemiesWithinTheirHearingRange) {
  EnemyController& enemy = AddEnemy(TestSpec(), {0, 0, 0}, 0);  // hearing range 25 m
  w.Frames(1);
  const glm::vec3 noise{0, 0, -GetParam().distance};
  EnemyController::HearNoise(w.engine, noise);
  EXPECT_EQ(enemy.aware(), GetParam().alerted);
  if (GetParam().alerted) {
    EXPECT_EQ(enemy.lastKnownPlayerPosition(), noise);
  }
}

INSTANTIATE_TEST_SUITE_P(Distances, EnemyHearing,
                         ::testing::Values(HearingCase{"Near", 5, true},
                                           HearingCase{"AtTheEdge", 24.5f, true},
                                           HearingCase{"TooFar", 26, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EnemyAlert, ADisabledControllerNeitherLooksMovesTurnsNorShoots) {
  PlayerDouble& player = AddPlayer({0, 0, 8});
  // Without the switch-off it would walk to its first patrol point at once, so an unchanged
  // position and yaw do prove something.
  EnemyController& enemy = AddEnemy(TestSpec(), {-4, 0, 0}, 90, {{-4, 0, 4}, {4, 0, 4}});
  enemy.SetEnabled(false);
  const glm::vec3 feet = enemy.transform().position();
  const float yaw = enemy.yawDegrees();
  w.Wait(2.0);
  // Alert and damage are tried as well, since both rouse an enabled enemy without its having to
  // look.
  enemy.Alert(player_object->transform().position());
  HealthOf(enemy).ApplyDamage({.amount = 10, .direction = {0, 0, -1}, .attacker = player_object});
  w.Wait(2.0);
  EXPECT_EQ(enemy.state(), State::Patrol);
  EXPECT_FALSE(enemy.playerVisible());
  EXPECT_EQ(enemy.shotsFired(), 0);
  EXPECT_TRUE(player.hits.empty());
  // Compared exactly, without tolerance: nothing may move or turn the enemy, not even by a
  // rounding error.
  EXPECT_EQ(enemy.transform().position(), feet);
  EXPECT_EQ(enemy.yawDegrees(), yaw);

  enemy.SetEnabled(true);  // and it wakes where it stood
  w.Wait(3.0);
  EXPECT_EQ(enemy.state(), State::Attack);
  EXPECT_GT(enemy.shotsFired(), 0);
}

// The mark belongs to one enemy and is unset until MarkAsSpawned is called, even though both
// enemies are created the same way.
TEST_F(EnemyAlert, SpawnedEnemiesAreMarked) {
  EnemyController& standing = AddEnemy(TestSpec(), {0, 0, 0}, 0);
  EnemyController& dropped = AddEnemy(TestSpec(), {5, 0, 0}, 0);
  dropped.MarkAsSpawned();
  EXPECT_FALSE(standing.spawned());
  EXPECT_TRUE(dropped.spawned());
}

// --- walking

using EnemyWalk = EnemyWorld;

TEST_F(EnemyWalk, PatrolLoopsThroughItsPointsAtWalkingPaceOnTheGround) {
  EnemySpec tuning = TestSpec();
  tuning.walkSpeed = 2;
  const std::vector<glm::vec3> patrol{{4, 0, 0}, {4, 0, 4}, {0, 0, 4}};
  EnemyController& enemy = AddEnemy(tuning, {0, 0, 0}, 0, patrol);
  std::vector<float> nearest(patrol.size(), 1e9f);
  std::vector<int> visits;
  glm::vec3 last = enemy.transform().position();
  float walked_this_second = 0;
  float most_in_a_second = 0;
  // 20 s in frames of 1/60 s. Walking straight from point to point, the sixth visit comes after 4
  // + 4 + 4 + 5.7 + 4 + 4 = 25.7 m, about 13 s at 2 m/s.
  for (int frame = 1; frame <= 20 * 60; ++frame) {
    w.Frames(1);
    const glm::vec3 feet = enemy.transform().position();
    EXPECT_NEAR(feet.y, 0.0f, 0.02f);
    walked_this_second += glm::distance(feet, last);
    last = feet;
    // Pace is summed over 60 frames because a single frame tells little: at 1/60 s a frame may
    // hold one 0.02 s physics step or none.
    if (frame % 60 == 0) {
      most_in_a_second = std::max(most_in_a_second, walked_this_second);
      walked_this_second = 0;
    }
    // A point is noted when the enemy comes within 0.5 m and it was not the last one noted, so the
    // many frames spent near it count as one visit.
    for (std::size_t i = 0; i < patrol.size(); ++i)
      if (glm::distance(feet, patrol[i]) < 0.5f && (visits.empty() || visits.back() != static_cast<int>(i)))
        visits.push_back(static_cast<int>(i));
  }
  EXPECT_EQ(enemy.state(), State::Patrol);
  // 12 m around the loop at 2 m/s: at least two rounds in 20 s, in order.
  ASSERT_GE(visits.size(), 6u);
  for (std::size_t i = 0; i < visits.size(); ++i) EXPECT_EQ(visits[i], static_cast<int>(i % patrol.size()));
  EXPECT_LE(most_in_a_second, tuning.walkSpeed + 0.05f);
  EXPECT_GT(most_in_a_second, 0.9f * tuning.walkSpeed);
}

// The feet start at `start` and walk along +z to z = 5, over or off the block on the way.
struct GroundCase {
  std::string name;
  glm::vec3 block_centre;
  glm::vec3 block_size;
  glm::vec3 start;
  float height_halfway;  // of the feet when the enemy is at z = 0
};

class EnemyGround : public EnemyWorld, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(EnemyGround, KeepsTheFeetOnTheGroundOverStepsAndOffLedges) {
  const GroundCase& c = GetParam();
  AddWall(c.block_centre, c.block_size);
  EnemyController& enemy = AddEnemy(TestSpec(), c.start, 0, {{0, 0, 5}});
  float halfway = -1;
  float largest_drop = 0;
  float last_y = c.start.y;
  while (w.engine.time().time < 8.0) {
    w.Frames(1);
    const glm::vec3 feet = enemy.transform().position();
    // Caught once, in the first frame at or past z = 0. If the enemy never gets there, -1 remains
    // and fails the height check.
    if (halfway < 0 && feet.z >= 0) halfway = feet.y;
    largest_drop = std::max(largest_drop, last_y - feet.y);
    last_y = feet.y;
  }
  EXPECT_NEAR(halfway, c.height_halfway, 0.03f);
  EXPECT_NEAR(enemy.transform().position().z, 5.0f, 0.35f);
  EXPECT_NEAR(enemy.transform().position().y, 0.0f, 0.02f);
  // Snapping from the 1 m block to the ground would show up as a drop of 1.0 between two frames.
  EXPECT_LT(largest_drop, 0.3f);  // it falls off a ledge, it does not drop there in one step
}

// The low step has its top at 0.1 + 0.2 / 2 = 0.2 and lies between z = -1 and 1. The tall block
// has its top at 1 and ends at z = 1, so at z = 0 the enemy is still up on it.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyGround,
    ::testing::Values(GroundCase{"UpAndDownALowStep", {0, 0.1f, 0}, {4, 0.2f, 2}, {0, 0, -4}, 0.2f},
                      GroundCase{"OffATallBlock", {0, 0.5f, -1}, {4, 1, 4}, {0, 1, -2}, 1.0f}),
    [](const auto& info) { return info.param.name; });

// `reaches` tells whether the enemy should get to attack; when false it must end up still on its
// own side of the wall.
struct ChaseCase {
  std::string name;
  bool wall;
  bool graph;
  bool reaches;
};

class EnemyChase : public EnemyWorld, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(EnemyChase, ReachesThePlayerAlongTheGraphAndNeverThroughAWall) {
  const ChaseCase& c = GetParam();
  EnemySpec tuning = TestSpec();
  tuning.attackRange = 6;
  tuning.runSpeed = 4;
  const glm::vec3 player_feet{0, 0, 12};
  PlayerDouble& player = AddPlayer(player_feet);
  // A wall across the way, 12 m wide, 3 m high; the graph goes round its left end.
  const glm::vec3 wall_centre{0, 1.5f, 0};
  const glm::vec3 wall_size{12, 3, 0.6f};
  if (c.wall) AddWall(wall_centre, wall_size);
  EnemyController& enemy = AddEnemy(tuning, {0, 0, -12}, 0);
  if (c.graph) {
    auto graph = std::make_shared<shooter::WaypointGraph>();
    // The wall ends at x = -6, so the nodes at x = -8 pass it with 2 m to spare. Node 4 is joined
    // only to node 0 and leads nowhere, so a search that just heads off along any edge can go
    // astray.
    graph->nodes = {{0, 0, -10}, {-8, 0, -3}, {-8, 0, 3}, {0, 0, 10}, {8, 0, -8}};
    graph->edges = {{0, 1}, {1, 2}, {2, 3}, {0, 4}};
    enemy.graph = graph;
  }
  w.Frames(1);
  enemy.Alert(player_feet);  // heard the player: it has to go and look

  // Half the wall plus the enemy's radius, less 5 cm of tolerance. Feet closer than this on both
  // axes at once mean that the body has entered the wall; being close on one axis alone is fine.
  const float half_x = 0.5f * wall_size.x + tuning.radius - 0.05f;
  const float half_z = 0.5f * wall_size.z + tuning.radius - 0.05f;
  // The way along the graph to its last node is about 29 m, some 7 s at 4 m/s, so the 25 s limit
  // ends only runs that never reach Attack.
  while (w.engine.time().time < 25.0 && enemy.state() != State::Attack) {
    w.Frames(1);
    const glm::vec3 feet = enemy.transform().position();
    ASSERT_NEAR(feet.y, 0.0f, 0.02f) << "at " << w.engine.time().time;
    if (c.wall) {
      // ASSERT ends the test at the first bad frame, so the message gives the place where the
      // enemy went in.
      ASSERT_FALSE(std::abs(feet.x - wall_centre.x) < half_x && std::abs(feet.z - wall_centre.z) < half_z)
          << "inside the wall at x " << feet.x << " z " << feet.z;
    }
  }
  const float distance = glm::distance(enemy.transform().position(), player_feet);
  if (c.reaches) {
    EXPECT_EQ(enemy.state(), State::Attack);
    EXPECT_TRUE(enemy.playerVisible());
    EXPECT_LE(distance, tuning.attackRange + 1.0f);
    w.Wait(3.0);
    EXPECT_GT(enemy.shotsFired(), 0);
    EXPECT_EQ(player.hits.size(), static_cast<std::size_t>(enemy.shotsHit()));
  } else {
    EXPECT_NE(enemy.state(), State::Attack);
    // The enemy started at z = -12, so a negative z shows that it has not crossed the wall.
    EXPECT_LT(enemy.transform().position().z, wall_centre.z);  // still on its own side
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyChase,
                         ::testing::Values(ChaseCase{"AroundAWallAlongTheGraph", true, true, true},
                                           ChaseCase{"StraightOverOpenGroundWithoutAGraph", false, false,
                                                     true},
                                           ChaseCase{"IntoTheWallWithoutAGraph", true, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(EnemyWalk, KeepsOutOfThePlayersCapsule) {
  EnemySpec tuning = TestSpec();
  tuning.attackRange = 0.5f;  // closer than the capsules allow: it walks up and stops against the player
  const glm::vec3 player_feet{0, 0, 6};
  AddPlayer(player_feet);
  EnemyController& enemy = AddEnemy(tuning, {0, 0, 0}, 0);
  w.Wait(6.0);
  // Two bodies that touch are a radius each apart. The enemy's radius stands for both here, so a
  // change to the player's 0.35 m capsule has to be weighed against this bound.
  EXPECT_GE(glm::distance(enemy.transform().position(), player_feet), 2 * tuning.radius - 0.05f);
  // Shows that it really walked up from 6 m away; an enemy that never moved would pass the check
  // above.
  EXPECT_LT(glm::distance(enemy.transform().position(), player_feet), 1.5f);
}

// --- minimap markers

TEST(MinimapMarker, IsDrawnWhileOnAndShownOnAnActiveObject) {
  TestWorld w;
  engine::GameObject& object = w.engine.CreateObject("Crate");
  auto& marker = object.AddComponent<shooter::MinimapMarker>();
  auto& other = w.engine.CreateObject("Other").AddComponent<shooter::MinimapMarker>();
  EXPECT_TRUE(marker.visible());
  // ElementsAre also checks the order: the markers are expected in the order they were added.
  EXPECT_THAT(shooter::MinimapMarker::Visible(w.engine), ::testing::ElementsAre(&marker, &other));

  marker.Hide();
  EXPECT_FALSE(marker.visible());
  EXPECT_THAT(shooter::MinimapMarker::Visible(w.engine), ::testing::ElementsAre(&other));
  marker.Show();
  EXPECT_TRUE(marker.visible());

  // Deactivating the object hides the marker although Show was the last call made on it.
  object.SetActive(false);
  EXPECT_FALSE(marker.visible());
  // Active again before SwitchOff, so that the final checks can fail only because of the marker
  // and not because its object is inactive.
  object.SetActive(true);

  marker.SwitchOff();
  marker.Show();  // off is for good
  EXPECT_FALSE(marker.visible());
  EXPECT_TRUE(marker.switchedOff());
}

}  // namespace
