// The checkpoint route as a level builds it: one checkpoint shown at a time, in order, with its minimap dot
// and the arrow in front of the player's eyes pointing at it; the last one ends the route.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "build_stand.h"
#include "level/checkpoint.h"
#include "level/checkpoint_controller.h"
#include "level/look_at_target_controller.h"
#include "mission/gameplay_script_handler.h"
#include "platform/physics/colliders.h"
#include "platform/physics/collision_groups.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/minimap_marker.h"
#include "platform/ui/rect_transform.h"
#include "scenes/mission_build.h"
#include "scenes/mission_level_builder.h"
#include "support/test_world.h"

namespace {

// Where the walker waits between visits: 30 units from the first checkpoint, the nearest of
// kThreePoints, far enough that waiting here counts as no visit.
constexpr glm::vec3 kAway{0, 0, -30};

// A level root with the player's camera where the mission puts it, a walker (the player or an enemy) and the
// route of `points` built over the root.
class Route {
 public:
  // Creates the camera before the route, since the arrow is later looked up under
  // MainFPS/FirstPersonCamera. The root stays off until the walker and the route are complete, and
  // the two frames after switching it on let the route start before a test looks at it.
  explicit Route(std::vector<glm::vec3> points, const char* walkerTag = "Player") {
    MissionBuild b = level_testing::BuildStand(engine, levels_);
    root = &engine.CreateObject("totalLevels[9]");
    root->SetActive(false);
    engine.CreateObject("FirstPersonCamera", &engine.CreateObject("MainFPS", root));
    walker = &engine.CreateObject("Walker");
    walker->SetTag(walkerTag);
    walker->transform().SetPosition(kAway);
    auto& capsule = walker->AddComponent<physics::CapsuleCollider>();
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    capsule.filter = physics::DefaultFilter(physics::kPlayer);
    // Kinematic, so the physics step does not push or drop the walker; it moves only when its
    // position is set.
    walker->AddComponent<physics::Rigidbody>().isKinematic = true;
    // Kept as a member because Visit reads the positions back from this table after the build.
    table_.checkpoints = std::move(points);
    scenes::BuildLevelRoute(b, *root, table_);
    root->SetActive(true);
    w.Frames(2, 0.02);
  }

  // Into checkpoint `index`'s ring and out again.
  void Visit(std::size_t index) {
    // `at` throws for an index outside the route. Three steps inside and three outside give the
    // physics time to notice an entry and an exit, so visiting checkpoint 0 twice means two
    // separate entries.
    walker->transform().SetPosition(table_.checkpoints.at(index));
    w.Frames(3, 0.02);
    walker->transform().SetPosition(kAway);
    w.Frames(3, 0.02);
  }
  // Returns null when no route was built, so a test must check the result before using it.
  CheckpointController* Controller() const {
    engine::GameObject* route = root->Find("Checkpoints");
    return route ? route->GetComponent<CheckpointController>() : nullptr;
  }
  engine::GameObject* Point(std::size_t index) const {
    return root->Find("Checkpoints/Checkpoint[" + std::to_string(index) + "]");
  }
  engine::GameObject* Arrow() const { return root->Find("MainFPS/FirstPersonCamera/CheckpointArrow"); }
  // Filters the markers that are visible now, so the dot of a hidden checkpoint drops out without
  // a check of its own.
  std::vector<shooter::MinimapMarker*> ObjectiveDots() const {
    std::vector<shooter::MinimapMarker*> dots;
    for (shooter::MinimapMarker* marker : shooter::MinimapMarker::Visible(engine))
      if (marker->kind == shooter::MarkerKind::Objective) dots.push_back(marker);
    return dots;
  }

  testing_support::TestWorld w;
  engine::Engine& engine = w.engine;
  engine::GameObject* root = nullptr;
  engine::GameObject* walker = nullptr;

 private:
  std::vector<scenes::MissionLevelTable> levels_;
  scenes::MissionLevelTable table_;
};

const std::vector<glm::vec3> kThreePoints{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}};

struct VisitCase {
  const char* name;
  const char* walker;
  std::vector<std::size_t> visits;
  int reached;  // checkpoints passed; the route has ended at 3
};

class CheckpointRoute : public ::testing::TestWithParam<VisitCase> {};

TEST_P(CheckpointRoute, AdvancesOnlyForThePlayerAtTheCurrentCheckpoint) {
  const VisitCase& c = GetParam();
  Route route(kThreePoints, c.walker);
  for (std::size_t index : c.visits) route.Visit(index);
  CheckpointController* controller = route.Controller();
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->CheckpointId, c.reached);
  // One log line per checkpoint passed: a visit that is out of order, repeated or made by an enemy
  // must log nothing.
  EXPECT_EQ(route.w.log.Count("Activate"), static_cast<std::size_t>(c.reached));
  // With two reached, only checkpoint 2 may be active; with three reached no index matches, so all
  // of them must be hidden.
  for (std::size_t i = 0; i < kThreePoints.size(); ++i)
    EXPECT_EQ(route.Point(i)->activeSelf(), static_cast<int>(i) == c.reached) << "checkpoint " << i;

  engine::GameObject* arrow = route.Arrow();
  ASSERT_NE(arrow, nullptr);
  const auto dots = route.ObjectiveDots();
  if (c.reached == static_cast<int>(kThreePoints.size())) {
    EXPECT_FALSE(arrow->activeSelf()) << "the route is over";
    EXPECT_TRUE(dots.empty());
    // Stops here because a finished route has no checkpoint 3 to look up below.
    return;
  }
  engine::GameObject* current = route.Point(static_cast<std::size_t>(c.reached));
  EXPECT_TRUE(arrow->activeInHierarchy());
  EXPECT_EQ(arrow->GetComponent<LookAtTargetController>()->Target.get(), current);
  ASSERT_EQ(dots.size(), 1u) << "only the current checkpoint shows on the minimap";
  EXPECT_EQ(&dots.front()->gameObject(), current);
}

INSTANTIATE_TEST_SUITE_P(Level, CheckpointRoute,
                         ::testing::Values(VisitCase{"StartsAtTheFirst", "Player", {}, 0},
                                           VisitCase{"InOrder", "Player", {0, 1}, 2},
                                           VisitCase{"AheadOfTheRouteIsNothing", "Player", {1, 2}, 0},
                                           VisitCase{"TheSameOneTwiceCountsOnce", "Player", {0, 0}, 1},
                                           VisitCase{"AnEnemyMovesNothing", "Enemy", {0}, 0},
                                           VisitCase{
                                               "TheLastHidesItselfAndTheArrow", "Player", {0, 1, 2}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheckpointRoute, TheArrowTurnsTowardsTheCurrentCheckpoint) {
  Route route(kThreePoints);
  route.Visit(0);
  // Gives the arrow time to turn towards checkpoint 1, which is current since the visit. A dot
  // product above 0.99 then means it points within about 8 degrees of the true direction.
  route.w.Frames(120);
  engine::GameObject* arrow = route.Arrow();
  const glm::vec3 to = route.Point(1)->transform().position() - arrow->transform().position();
  EXPECT_GT(glm::dot(arrow->transform().forward(), glm::normalize(to)), 0.99f);
}

TEST(CheckpointRoute, ALevelWithoutCheckpointsGetsNoRouteAndAnEmptyRouteDoesNothing) {
  Route none({});
  EXPECT_EQ(none.root->Find("Checkpoints"), nullptr);
  EXPECT_EQ(none.Arrow(), nullptr);

  // A controller set up by hand with an arrow but no checkpoints: the counter stays 0 and the
  // arrow stays on without a target, unlike at the end of a finished route, where it is hidden.
  testing_support::TestWorld w;
  auto& arrow = w.engine.CreateObject("Arrow").AddComponent<LookAtTargetController>();
  auto& empty = w.engine.CreateObject("Route").AddComponent<CheckpointController>();
  empty.Arrow = &arrow;
  w.Frames(2);
  EXPECT_EQ(empty.CheckpointId, 0);
  EXPECT_FALSE(empty.CurrentCheckpoint);
  EXPECT_TRUE(arrow.gameObject().activeSelf());
  EXPECT_FALSE(arrow.Target);
}

}  // namespace
