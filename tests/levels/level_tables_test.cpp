#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "levels/campaign_levels.h"
#include "platform/physics/physics_world.h"
#include "platform/shooter/heading.h"
#include "platform/shooter/player_command.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/waypoint_graph.h"

namespace {

using level_testing::AllLevels;
using level_testing::Campaign;
using level_testing::LevelCase;
using level_testing::LevelWorld;

constexpr float kReach = 1.5f;  // a node this close to a point brings a walker there
constexpr int kMaxBlocks = 60;  // what a 2-core machine draws at frame rate with the enemies
constexpr int kMaxEnemies = 12;

// How a level is won: by killing the counted enemies, collecting the props, or a scripted objective (the
// bomb, the briefcase) with no counted enemies and no props.
enum class Win { Kills, Props, Scripted };

// What the campaign plan asks of each level.
struct Plan {
  Campaign campaign;
  int number;
  int enemies;  // at least this many (exactly, when `exactEnemies`)
  bool exactEnemies;
  Win win;
  float timerSeconds;  // 0: no timer; negative: a timer of the level's own length
  bool comingLater;    // a mechanic of the plan waits for a later build
  int sniperSlot = 0;
  int machineGunSlot = 0;
};

constexpr Campaign N = Campaign::Normal;
constexpr Campaign H = Campaign::Halloween;
constexpr Win K = Win::Kills;
const Plan kPlans[] = {
    {N, 1, 2, false, K, 0, false},
    {N, 2, 0, false, Win::Props, 0, false},
    {N, 3, 3, false, K, 0, false},
    {N, 4, 3, false, Win::Scripted, 0, false},
    {N, 5, 3, false, K, 0, false},
    {N, 6, 3, false, K, 90, false},
    {N, 7, 3, false, Win::Scripted, 0, false},
    {N, 8, 3, false, K, 0, false, 7},
    {N, 9, 3, false, Win::Scripted, 0, false, 0, 8},
    {N, 10, 3, false, K, -1, false},
    {H, 1, 3, true, K, 0, false},
    {H, 2, 5, true, K, 0, false},
    {H, 3, 3, false, K, 120, false},
    {H, 4, 3, false, K, 0, false},
    {H, 5, 3, false, K, 0, false},
    {H, 6, 3, false, K, -1, false},
    {H, 7, 3, false, K, 0, false, 7},
    {H, 8, 3, false, K, 0, false},
    {H, 9, 12, true, K, 0, false, 0, 8},
    {H, 10, 3, false, K, 0, false},
};

const Plan& PlanOf(const LevelCase& c) {
  for (const Plan& plan : kPlans)
    if (plan.campaign == c.campaign && plan.number == c.number) return plan;
  throw std::logic_error("no plan for " + c.name);
}

std::vector<glm::vec3> EnemyFeet(const scenes::MissionLevelTable& level) {
  std::vector<glm::vec3> feet;
  for (const auto& enemy : level.world.enemies) feet.push_back(enemy.feet);
  return feet;
}

TEST(Campaigns, HoldTenLevelsAfterAnEmptyEntry) {
  for (Campaign campaign : {Campaign::Normal, Campaign::Halloween}) {
    const auto levels = level_testing::LevelsOf(campaign);
    ASSERT_EQ(levels.size(), 11u);
    EXPECT_TRUE(levels[0].world.blocks.empty());
    EXPECT_TRUE(levels[0].world.enemies.empty());
    EXPECT_TRUE(levels[0].objective.empty());
  }
}

TEST(Campaigns, GrowHarderFromTheFirstLevel) {
  for (Campaign campaign : {Campaign::Normal, Campaign::Halloween}) {
    const auto levels = level_testing::LevelsOf(campaign);
    std::size_t most = 0;
    for (int n = 1; n < static_cast<int>(levels.size()); ++n) {
      if (levels[n].countedEnemies == 0) continue;  // a collection level
      EXPECT_GE(levels[n].world.enemies.size() + 1, most) << "level " << n << " drops more than one enemy";
      most = std::max(most, levels[n].world.enemies.size());
      EXPECT_GE(levels[n].world.enemies.size(), levels[1].world.enemies.size()) << "level " << n;
    }
  }
}

TEST(Campaigns, TheCheckpointClockShowsMinutesAndRunsFromTheBriefingsOk) {
  const auto timer = scenes::NormalCampaignLevels().at(6).timer;
  ASSERT_TRUE(timer);
  EXPECT_TRUE(timer->minutesSeconds);
  EXPECT_TRUE(timer->startOnOk);
}

class EveryLevel : public testing::TestWithParam<LevelCase> {};

TEST_P(EveryLevel, FollowsTheCampaignPlan) {
  const LevelCase& c = GetParam();
  const Plan& plan = PlanOf(c);
  const auto& level = c.level;
  const int enemies = static_cast<int>(level.world.enemies.size());
  if (plan.exactEnemies)
    EXPECT_EQ(enemies, plan.enemies);
  else
    EXPECT_GE(enemies, plan.enemies);
  switch (plan.win) {
    case Win::Kills:
      EXPECT_TRUE(level.countedEnemies == -1 || (level.countedEnemies > 0 && level.countedEnemies <= enemies))
          << level.countedEnemies;
      EXPECT_TRUE(level.props.empty());
      break;
    case Win::Props:
      EXPECT_EQ(level.countedEnemies, 0);
      EXPECT_EQ(level.props.size(), 8u);
      break;
    case Win::Scripted:
      EXPECT_EQ(level.countedEnemies, 0);
      EXPECT_TRUE(level.props.empty());
      EXPECT_TRUE(level.bomb || level.objectiveItem) << "nothing to win the level by";
      break;
  }
  EXPECT_EQ(level.timer.has_value(), plan.timerSeconds != 0);
  if (level.timer) {
    EXPECT_GT(level.timer->seconds, 0);
    if (plan.timerSeconds > 0) {
      EXPECT_FLOAT_EQ(level.timer->seconds, plan.timerSeconds);
    }
  }
  EXPECT_EQ(!level.comingLater.empty(), plan.comingLater) << level.comingLater;
  EXPECT_EQ(level.sniperSlot, plan.sniperSlot);
  EXPECT_EQ(level.machineGunSlot, plan.machineGunSlot);
  EXPECT_EQ(level.afterKillItem.has_value(), c.campaign == Campaign::Halloween) << "the bone";
}

TEST_P(EveryLevel, HasABriefingAndFitsTheFrameBudget) {
  const auto& level = GetParam().level;
  EXPECT_FALSE(level.objective.empty());
  EXPECT_FALSE(level.objective2.empty());
  EXPECT_FALSE(level.picture.empty());
  EXPECT_LE(level.world.blocks.size(), static_cast<std::size_t>(kMaxBlocks));
  EXPECT_LE(level.world.enemies.size(), static_cast<std::size_t>(kMaxEnemies));
  EXPECT_GT(level.initialHealth, 0);
}

// Cover either lets both sides see each other's chest over it, or hides both: nothing in between, where an
// enemy's eyes clear the top while the player's view of the enemy's chest does not.
TEST_P(EveryLevel, ItsCoverHidesBothSidesAlike) {
  constexpr float kSeenOver = 1.2f, kHides = 1.8f;
  for (const scenes::Block& block : GetParam().level.world.blocks) {
    const glm::quat rotation(glm::radians(block.euler));
    float bottom = 1e9f, top = -1e9f;
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 sign(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
      const float y = (block.centre + rotation * (0.5f * block.size * sign)).y;
      bottom = std::min(bottom, y);
      top = std::max(top, y);
    }
    if (bottom >= kSeenOver) continue;  // overhead: roofs, wings
    EXPECT_TRUE(top <= kSeenOver || top >= kHides) << block.name << " top " << top;
  }
}

TEST_P(EveryLevel, ItsGraphIsConnectedAndReachesEveryEnemyAndObjective) {
  const auto& level = GetParam().level;
  const shooter::WaypointGraph graph{level.world.waypoints, level.world.paths};
  EXPECT_TRUE(graph.BadEdges().empty());
  if (level.range) {
    // The practice range is walled off from the rest: the player leaves it by being moved to the base.
    // Each part is connected in itself, and together they are the whole graph.
    const int range = graph.NearestNode(level.world.playerStart);
    const int base = graph.NearestNode(level.range->basePosition);
    std::vector<int> outside_range = graph.Unreachable(range), outside_base = graph.Unreachable(base);
    std::vector<int> both;
    std::ranges::sort(outside_range);
    std::ranges::sort(outside_base);
    std::ranges::set_intersection(outside_range, outside_base, std::back_inserter(both));
    ASSERT_TRUE(both.empty()) << "cut off: " << testing::PrintToString(both);
    for (const auto& item : level.range->weapons)
      EXPECT_TRUE(std::ranges::find(outside_range, graph.NearestNode(item.at)) == outside_range.end() &&
                  graph.Reaches(item.at, kReach))
          << "practice weapon " << item.tag << " out of reach";
  } else {
    ASSERT_TRUE(graph.Connected()) << "cut off: " << testing::PrintToString(graph.Unreachable());
  }
  for (const glm::vec3& node : graph.nodes) EXPECT_NEAR(node.y, 0.0f, 1e-3f) << "nodes lie on the ground";
  std::vector<glm::vec3> points = EnemyFeet(level);
  points.insert(points.end(), level.props.begin(), level.props.end());
  if (level.afterKillItem) points.push_back(*level.afterKillItem);
  for (const glm::vec3& p : points)
    EXPECT_TRUE(graph.Reaches(p, kReach)) << "no node near " << p.x << " " << p.y << " " << p.z;
  for (std::size_t i = 0; i < level.world.enemies.size(); ++i)
    for (int node : level.world.enemies[i].patrol)
      EXPECT_TRUE(node >= 0 && node < static_cast<int>(graph.nodes.size()))
          << "enemy " << i << " node " << node;
}

// The built level, for questions only its geometry answers.
class LevelGeometry : public testing::TestWithParam<LevelCase> {
 protected:
  LevelGeometry()
      : world_(GetParam().level.world, 1, LevelWorld::Content::GeometryOnly),
        physics_(physics::PhysicsWorld::Of(world_.w.engine)) {}

  // An enemy's capsule walks the straight line between two ground points without touching a block (as the
  // enemies test their own walks).
  bool ClearWalk(const glm::vec3& a, const glm::vec3& b) const {
    const float height = scenes::kSoldier.height - kStep;
    const glm::vec3 lift(0, kStep + 0.5f * height, 0);
    return !physics_->SweepCapsule(scenes::kSoldier.radius, height, a + lift, b + lift,
                                   physics::DefaultFilter(physics::kEnemy));
  }
  bool InsideABlock(const glm::vec3& feet) const {
    for (float h : {0.5f, 0.9f, 1.3f})
      if (!physics_
               ->OverlapSphere(feet + glm::vec3(0, h, 0), scenes::kPlayer.radius,
                               physics::DefaultFilter(physics::kEnemy))
               .empty())
        return true;
    return false;
  }
  // How far a level ray from `feet` at waist height along `heading` travels before it meets a block.
  std::optional<float> Free(const glm::vec3& feet, float heading, float height = 1.0f) const {
    const glm::vec3 direction(std::sin(glm::radians(heading)), 0, std::cos(glm::radians(heading)));
    const auto hit = physics_->Raycast(feet + glm::vec3(0, height, 0), direction, 1000.0f);
    if (!hit) return std::nullopt;
    return hit->distance;
  }
  // Walls stand all around `feet` within the ground: nobody walks off the level.
  bool Enclosed(const glm::vec3& feet) const {
    const glm::vec2 half = 0.5f * GetParam().level.world.groundSize;
    for (float heading = 0; heading < 360; heading += 15) {
      const auto distance = Free(feet, heading);
      if (!distance) return false;
      const glm::vec3 at =
          feet + *distance * glm::vec3(std::sin(glm::radians(heading)), 0, std::cos(glm::radians(heading)));
      if (std::fabs(at.x) > half.x || std::fabs(at.z) > half.y) return false;
    }
    return true;
  }

  static constexpr float kStep = 0.25f;
  LevelWorld world_;
  physics::PhysicsWorld* physics_;
};

TEST_P(LevelGeometry, EveryEdgeOfTheGraphIsAClearWalk) {
  const auto& world = GetParam().level.world;
  for (const auto& [a, b] : world.paths)
    EXPECT_TRUE(ClearWalk(world.waypoints[a], world.waypoints[b])) << "edge " << a << "-" << b;
}

TEST_P(LevelGeometry, NobodyStartsInABlockOrOutsideTheWalls) {
  const auto& level = GetParam().level;
  const glm::vec3 start = level.world.playerStart;
  EXPECT_FALSE(InsideABlock(start)) << "the player";
  EXPECT_TRUE(Enclosed(start)) << "the player";
  EXPECT_GT(Free(start, level.world.playerYaw).value_or(0), 6.0f) << "the player faces into the level";
  // The bot (and the enemies) find their way from the start.
  const shooter::WaypointGraph graph{level.world.waypoints, level.world.paths};
  const int first =
      graph.NearestNode(start, [this](const auto& a, const auto& b) { return ClearWalk(a, b); });
  ASSERT_GE(first, 0);
  EXPECT_TRUE(ClearWalk(start, graph.nodes[first])) << "no node in a clear walk from the start";

  const auto enemies = EnemyFeet(level);
  for (std::size_t i = 0; i < enemies.size(); ++i) {
    EXPECT_FALSE(InsideABlock(enemies[i])) << "enemy " << i;
    EXPECT_TRUE(Enclosed(enemies[i])) << "enemy " << i;
  }
  std::vector<glm::vec3> items = level.props;
  if (level.afterKillItem) items.push_back(*level.afterKillItem);
  for (const glm::vec3& item : items) {
    EXPECT_FALSE(InsideABlock(item)) << item.x << " " << item.z;
    EXPECT_TRUE(Enclosed(item)) << item.x << " " << item.z;
  }
}

// Where the scripted events send the player: the alert zones, the bomb site and its detonator, the
// objective item, the checkpoints and the landing zone. The bot (and the player) walk the graph to the
// nearest node and straight on from there.
std::vector<glm::vec3> ScriptedPlaces(const scenes::MissionLevelTable& level) {
  std::vector<glm::vec3> places;
  for (const auto& zone : level.alertZones) places.push_back(zone.at);
  if (level.bomb) places.insert(places.end(), {level.bomb->site, level.bomb->detonator});
  if (level.objectiveItem) places.push_back(level.objectiveItem->at);
  places.insert(places.end(), level.checkpoints.begin(), level.checkpoints.end());
  if (level.drop) places.push_back(level.drop->zone);
  return places;
}

TEST_P(LevelGeometry, EveryScriptedPlaceIsAClearWalkOffTheGraph) {
  const auto& world = GetParam().level.world;
  const shooter::WaypointGraph graph{world.waypoints, world.paths};
  for (const glm::vec3& place : ScriptedPlaces(GetParam().level)) {
    EXPECT_FALSE(InsideABlock(place)) << place.x << " " << place.z;
    EXPECT_TRUE(Enclosed(place)) << place.x << " " << place.z;
    const int node =
        graph.NearestNode(place, [this](const auto& a, const auto& b) { return ClearWalk(a, b); });
    ASSERT_GE(node, 0);
    EXPECT_TRUE(ClearWalk(graph.nodes[node], place)) << "no clear walk to " << place.x << " " << place.z;
  }
}

// A parachuter comes down in the player's sight: seen from the zone that wakes it (from the start when no
// zone does) all the way from its drop height to the ground.
TEST_P(LevelGeometry, ParachutersComeDownInSightOfWhereTheyAreWoken) {
  const auto& level = GetParam().level;
  for (const scenes::ParachuterSettings& drop : level.parachuters) {
    ASSERT_TRUE(drop.enemy >= 0 && drop.enemy < static_cast<int>(level.world.enemies.size())) << drop.enemy;
    EXPECT_GT(drop.height, 10.0f) << "enemy " << drop.enemy << " lands before it can be shot";
    glm::vec3 watcher = level.world.playerStart;
    for (const auto& zone : level.alertZones)
      if (std::ranges::find(zone.wakes, drop.enemy) != zone.wakes.end()) watcher = zone.at;
    const glm::vec3 eyes = watcher + glm::vec3(0, scenes::kPlayer.eyeHeight, 0);
    for (float share : {1.0f, 0.5f, 0.1f}) {
      const glm::vec3 chest =
          level.world.enemies[drop.enemy].feet + glm::vec3(0, share * drop.height + 1.3f, 0);
      const glm::vec3 to = chest - eyes;
      EXPECT_FALSE(physics_->Raycast(eyes, to, glm::length(to)))
          << "enemy " << drop.enemy << " hidden at " << share * drop.height << " m";
    }
  }
  for (const auto& zone : level.alertZones)
    for (int enemy : zone.wakes)
      EXPECT_TRUE(enemy >= 0 && enemy < static_cast<int>(level.world.enemies.size())) << enemy;
}

// The drop starts high and far enough out to be steered, and the landing zone is where the level starts.
TEST_P(EveryLevel, ItsDropStartsHighOverTheWayInToTheZone) {
  const auto& level = GetParam().level;
  if (!level.drop) return;
  const scenes::DropSettings& drop = *level.drop;
  EXPECT_GE(drop.from.y, 50.0f);
  EXPECT_LE(drop.from.y, 70.0f);
  const float out = std::hypot(drop.from.x - drop.zone.x, drop.from.z - drop.zone.z);
  EXPECT_GE(out, 50.0f);
  EXPECT_LE(out, 70.0f);
  EXPECT_LT(glm::distance(drop.zone, level.world.playerStart), 12.0f);
  EXPECT_GT(drop.zoneRadius, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Campaigns, EveryLevel, testing::ValuesIn(AllLevels()), level_testing::CaseName);
INSTANTIATE_TEST_SUITE_P(Campaigns, LevelGeometry, testing::ValuesIn(AllLevels()), level_testing::CaseName);

// The normal campaign's sniper post: the scripted aim puts the player here, facing this way.
constexpr glm::vec3 kSniperPost{-176.682f, 8.6182f, -50.7396f};

class SniperPost : public testing::Test {
 protected:
  SniperPost()
      : level_(scenes::NormalCampaignLevels().at(8)),
        world_(level_.world, 1, LevelWorld::Content::GeometryOnly),
        physics_(physics::PhysicsWorld::Of(world_.w.engine)) {}
  scenes::MissionLevelTable level_;
  LevelWorld world_;
  physics::PhysicsWorld* physics_;
};

TEST_F(SniperPost, IsASolidFloorWithAParapetAtTheScriptedHeight) {
  const auto floor = physics_->Raycast(kSniperPost + glm::vec3(0, 1, 0), {0, -1, 0}, 20.0f);
  ASSERT_TRUE(floor);
  EXPECT_NEAR(floor->point.y, 8.6f, 0.05f);
  // Knee-high towards the enemies and behind, open at the eyes (the stairs come up on the far side).
  for (float heading = 0; heading <= 180; heading += 30) {
    const glm::vec3 d(std::sin(glm::radians(heading)), 0, std::cos(glm::radians(heading)));
    const auto knee = physics_->Raycast(kSniperPost + glm::vec3(0, 0.4f, 0), d, 5.0f);
    EXPECT_TRUE(knee) << "no parapet at heading " << heading;
    EXPECT_FALSE(physics_->Raycast(kSniperPost + glm::vec3(0, 1.6f, 0), d, 5.0f)) << "heading " << heading;
  }
  // The player comes up from the ground at the tower's foot.
  EXPECT_LT(level_.world.playerStart.y, 0.01f);
  EXPECT_LT(glm::distance(glm::vec2(level_.world.playerStart.x, level_.world.playerStart.z),
                          glm::vec2(kSniperPost.x, kSniperPost.z)),
            15.0f);
}

TEST_F(SniperPost, LooksOutOnEveryEnemyAheadAtSniperRange) {
  const glm::vec3 eyes = kSniperPost + glm::vec3(0, scenes::kPlayer.eyeHeight, 0);
  for (std::size_t i = 0; i < level_.world.enemies.size(); ++i) {
    const glm::vec3 chest = level_.world.enemies[i].feet + glm::vec3(0, 1.3f, 0);
    const glm::vec3 to = chest - eyes;
    const float flat = std::hypot(to.x, to.z);
    EXPECT_GE(flat, 30.0f) << "enemy " << i;
    EXPECT_LE(flat, 80.0f) << "enemy " << i;
    const float heading = shooter::HeadingOf(to);
    EXPECT_TRUE(heading >= 60.0f && heading <= 120.0f) << "enemy " << i << " at heading " << heading;
    const auto hit = physics_->Raycast(eyes, to, glm::length(to) - 0.5f);
    EXPECT_FALSE(hit) << "enemy " << i << " hidden from the post at " << (hit ? hit->distance : 0) << " m";
  }
}

TEST(SniperPostRamp, LeadsAWalkerFromTheGroundUpToThePost) {
  scenes::LevelTable world = scenes::NormalCampaignLevels().at(8).world;
  world.enemies.clear();
  world.playerStart = {-198.0f, 0.0f, kSniperPost.z};  // west of the ramp's foot, facing up it
  world.playerYaw = 90;
  LevelWorld level(world);
  shooter::FirstPersonPlayer* player = level.Player();
  ASSERT_TRUE(player);
  shooter::PlayerCommand forward;
  forward.move.y = 1;
  player->gameObject().GetComponent<shooter::PlayerInput>()->SetDriver([&] { return forward; });
  level.w.Wait(6);
  EXPECT_NEAR(player->position().y, 8.6f, 0.05f);
  EXPECT_GT(player->position().x, -179.0f) << "on the tower's floor";
}

}  // namespace
