/*
 * Checks path finding over a waypoint graph built by hand from nodes in metres and index pairs for
 * edges. Route works on node indices and gives the shortest chain of nodes, while Path takes two
 * positions, picks a nearest node for each and puts the route between them. An empty result stands
 * for no way through, and NearestNode gives -1 when there is nothing to pick. The helpers build
 * small graphs whose distances can be worked out by hand, so the expected nodes and lengths follow
 * from the coordinates.
 */
#include "platform/shooter/waypoint_graph.h"

#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using shooter::WaypointGraph;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// A 3 by 3 square of nodes 10 m apart, numbered row by row (node 4 in the middle), joined to their
// neighbours along the rows and columns. With `blocked_middle` the middle node has no edges.
WaypointGraph Square(bool blocked_middle) {
  // Node indices are positions in the vector, so the push order fixes the numbering: row 1, column
  // 2 becomes node 5 at (20, 0, 10).
  WaypointGraph graph;
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) graph.nodes.push_back({10.0f * column, 0.0f, 10.0f * row});
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      // Each edge is added once, towards the right or the next row, and the limits keep it inside
      // the square. That makes 12 edges, and graph users have to treat each pair as open both
      // ways.
      const int node = 3 * row + column;
      if (column < 2) graph.edges.push_back({node, node + 1});
      if (row < 2) graph.edges.push_back({node, node + 3});
    }
  // Only the edges go. Node 4 stays in the list so that the numbers of the other nodes do not
  // shift, and 8 edges are left, forming a ring round the outside.
  if (blocked_middle)
    std::erase_if(graph.edges, [](const std::pair<int, int>& e) { return e.first == 4 || e.second == 4; });
  return graph;
}

// Accepts the pair in either order, because an edge is stored once but may be walked both ways.
bool Joined(const WaypointGraph& graph, int a, int b) {
  for (const auto& [from, to] : graph.edges)
    if ((from == a && to == b) || (from == b && to == a)) return true;
  return false;
}

// Sums the distances in the x and z plane and ignores height, which is 0 throughout these graphs.
// A route of no nodes or one node has length 0, as the loop starts at the second node.
float RouteLength(const WaypointGraph& graph, const std::vector<int>& route) {
  float length = 0.0f;
  for (std::size_t i = 1; i < route.size(); ++i)
    length += std::hypot(graph.nodes[route[i]].x - graph.nodes[route[i - 1]].x,
                         graph.nodes[route[i]].z - graph.nodes[route[i - 1]].z);
  return length;
}

TEST(WaypointGraphRoute, GoesAroundABlockedMiddleAlongEdgesOnly) {
  const WaypointGraph graph = Square(/*blocked_middle=*/true);
  const std::vector<int> route = graph.Route(3, 5);  // left of the middle to right of it
  // Stops here on an empty route, since front() and back() on an empty vector are undefined.
  ASSERT_THAT(route, Not(IsEmpty()));
  EXPECT_EQ(route.front(), 3);
  EXPECT_EQ(route.back(), 5);
  EXPECT_THAT(route, Not(::testing::Contains(4)));
  for (std::size_t i = 1; i < route.size(); ++i)
    EXPECT_TRUE(Joined(graph, route[i - 1], route[i])) << route[i - 1] << " to " << route[i];
  // Both ways round, 3 0 1 2 5 and 3 6 7 8 5, are four edges of 10 m. The length is checked rather
  // than the nodes, so either choice passes.
  EXPECT_FLOAT_EQ(RouteLength(graph, route), 40.0f);
}

TEST(WaypointGraphRoute, CrossesTheMiddleWhenItIsOpen) {
  const WaypointGraph graph = Square(/*blocked_middle=*/false);
  EXPECT_THAT(graph.Route(3, 5), ElementsAre(3, 4, 5));
}

TEST(WaypointGraphRoute, IsTheShortestByDistanceNotByNumberOfEdges) {
  // From 0 to 1: a wide detour over node 2 (two edges, 28 m) or a near-straight line over 3, 4, 5 (four
  // edges, about 20 m).
  WaypointGraph graph;
  // Over node 2 the legs are 14.1 m each. Along 3, 4 and 5 they are about 5.1, 5, 5 and 5.1 m, so
  // a search that counted edges would choose the wrong one.
  graph.nodes = {{0, 0, 0}, {20, 0, 0}, {10, 0, -10}, {5, 0, 1}, {10, 0, 1}, {15, 0, 1}};
  graph.edges = {{0, 2}, {2, 1}, {0, 3}, {3, 4}, {4, 5}, {5, 1}};
  EXPECT_THAT(graph.Route(0, 1), ElementsAre(0, 3, 4, 5, 1));
}

TEST(WaypointGraphRoute, FromANodeToItselfIsThatNode) {
  EXPECT_THAT(Square(false).Route(7, 7), ElementsAre(7));
}

TEST(WaypointGraphRoute, IsEmptyForIndicesThatAreNotNodes) {
  // Valid indices run from 0 to 8, so the two calls try one below the range and one just past its
  // end, as start and as goal.
  const WaypointGraph graph = Square(false);
  EXPECT_THAT(graph.Route(-1, 3), IsEmpty());
  EXPECT_THAT(graph.Route(0, 9), IsEmpty());
}

// Two triangles with no edge between them.
WaypointGraph TwoIslands() {
  WaypointGraph graph;
  graph.nodes = {{0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {50, 0, 0}, {55, 0, 0}, {50, 0, 5}};
  graph.edges = {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}};
  return graph;
}

TEST(WaypointGraphIslands, HaveNoRouteOrPathBetweenThem) {
  const WaypointGraph graph = TwoIslands();
  EXPECT_THAT(graph.Route(0, 4), IsEmpty());
  // The nearest nodes are 0 and 3, one on each island, so Path has ends to work with but no route
  // to join them.
  EXPECT_THAT(graph.Path({1, 0, 1}, {52, 0, 1}), IsEmpty());
  // Both points are nearest to node 0, so even a route of a single node has to give a path.
  EXPECT_THAT(graph.Path({1, 0, 1}, {2, 0, 2}), Not(IsEmpty()));  // within one island there is
}

TEST(WaypointGraphIslands, AreNotConnectedAndNameTheNodesOutOfReach) {
  const WaypointGraph graph = TwoIslands();
  EXPECT_FALSE(graph.Connected());
  // ElementsAre also checks the order, so the nodes out of reach come in ascending index order,
  // without the start node.
  EXPECT_THAT(graph.Unreachable(0), ElementsAre(3, 4, 5));
  EXPECT_THAT(graph.Unreachable(4), ElementsAre(0, 1, 2));
}

TEST(WaypointGraphConnected, HoldsForAJoinedGraphOnly) {
  EXPECT_TRUE(Square(false).Connected());
  EXPECT_THAT(Square(false).Unreachable(8), IsEmpty());
  EXPECT_FALSE(Square(true).Connected());  // the middle node is cut off
  EXPECT_THAT(Square(true).Unreachable(0), ElementsAre(4));
  // A graph with no nodes counts as not connected, while a single node without edges does.
  EXPECT_FALSE(WaypointGraph{}.Connected());
  WaypointGraph lone;
  lone.nodes = {{1, 0, 1}};
  EXPECT_TRUE(lone.Connected());
}

TEST(WaypointGraphEdges, ThatDoNotJoinTwoNodesAreReportedAndNeverWalked) {
  WaypointGraph graph;
  graph.nodes = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
  // Edge 1 points past the last node, edge 2 has a negative index and edge 3 joins node 2 to
  // itself. BadEdges names them by their position in this list, not by their nodes.
  graph.edges = {{0, 1}, {1, 7}, {-1, 2}, {2, 2}, {1, 2}};
  EXPECT_THAT(graph.BadEdges(), ElementsAre(1, 2, 3));
  EXPECT_THAT(graph.Route(0, 2), ElementsAre(0, 1, 2));
  graph.edges.pop_back();  // without the one good edge to node 2, the bad ones do not reach it
  EXPECT_THAT(graph.Route(0, 2), IsEmpty());
  EXPECT_THAT(graph.Unreachable(0), ElementsAre(2));
}

struct NearestCase {
  std::string name;
  glm::vec3 point;
  std::vector<int> blocked;  // nodes the line test says cannot be walked to straight
  bool with_test;            // whether a line test is given at all
  int expected;
};

// Runs each NearestCase on the open square, with or without a line test.
class WaypointGraphNearest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(WaypointGraphNearest, PrefersNodesInAClearLine) {
  const NearestCase& c = GetParam();
  const WaypointGraph graph = Square(false);
  // Stays default constructed when the case gives no line test, which NearestNode has to take as
  // leave to consider all nodes.
  WaypointGraph::ClearLine clear;
  if (c.with_test)
    clear = [&](const glm::vec3&, const glm::vec3& node) {
      // Compares positions exactly, which works because NearestNode is expected to pass on the
      // stored node coordinates unchanged.
      for (const int blocked : c.blocked)
        if (node == graph.nodes[blocked]) return false;
      return true;
    };
  EXPECT_EQ(graph.NearestNode(c.point, clear), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaypointGraphNearest,
    ::testing::Values(NearestCase{"NearestOfAllWithoutATest", {11, 0, 2}, {}, false, 1},
                      NearestCase{"NearestWhenItIsClear", {11, 0, 2}, {}, true, 1},
                      NearestCase{"NextNearestWhenTheNearestIsBehindAWall", {11, 0, 2}, {1}, true, 4},
                      NearestCase{"SkipsEveryBlockedNodeInOrderOfDistance", {11, 0, 2}, {1, 4, 2}, true, 0},
                      NearestCase{
                          "NearestOfAllWhenNoneIsClear", {19, 0, 19}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, true, 8}),
    [](const auto& info) { return info.param.name; });

TEST(WaypointGraphNearest, IsNoneInAGraphWithoutNodes) {
  EXPECT_EQ(WaypointGraph{}.NearestNode({0, 0, 0}), -1);
  EXPECT_THAT(WaypointGraph{}.Path({0, 0, 0}, {1, 0, 1}), IsEmpty());
}

TEST(WaypointGraphPath, WalksFromTheStartThroughTheRouteBetweenTheNearestNodesToTheGoal) {
  const WaypointGraph graph = Square(/*blocked_middle=*/true);
  const glm::vec3 from{-1, 0, 11};  // nearest node 3
  const glm::vec3 to{21, 0, 9};     // nearest node 5
  const std::vector<glm::vec3> path = graph.Path(from, to);
  // The two end points plus the five nodes of a route round the ring make seven, whichever way
  // round it goes.
  ASSERT_EQ(path.size(), 7u);
  EXPECT_EQ(path.front(), from);
  EXPECT_EQ(path[1], graph.nodes[3]);
  EXPECT_EQ(path[5], graph.nodes[5]);
  EXPECT_EQ(path.back(), to);
  for (std::size_t i = 1; i + 1 < path.size(); ++i) EXPECT_NE(path[i], graph.nodes[4]);
}

TEST(WaypointGraphPath, StartsFromTheNearestNodeThatCanBeWalkedToStraight) {
  const WaypointGraph graph = Square(false);
  const glm::vec3 from{8, 0, 1};  // nearest node 1, but a wall stands between; then node 0
  // Blocks only the straight line from the start to node 1. The route may still pass through node
  // 1 later, as it does from 0 on to 2.
  const auto clear = [&](const glm::vec3& a, const glm::vec3& b) {
    return !(a == from && b == graph.nodes[1]);
  };
  const std::vector<glm::vec3> path = graph.Path(from, graph.nodes[2], clear);
  ASSERT_GE(path.size(), 3u);
  EXPECT_EQ(path[1], graph.nodes[0]);
}

TEST(WaypointGraphReaches, PointsWithinTheRadiusOfSomeNode) {
  const WaypointGraph graph = Square(false);
  // Node 4 at (10, 0, 10) is 2 m away, inside the radius. The next point lies in the centre of a
  // cell, 7.1 m from its four corners.
  EXPECT_TRUE(graph.Reaches({10, 0, 12}, 2.5f));
  EXPECT_FALSE(graph.Reaches({5, 0, 5}, 2.5f));
  EXPECT_FALSE(WaypointGraph{}.Reaches({0, 0, 0}, 100.0f));
}

}  // namespace
