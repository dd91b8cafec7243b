/*
 * Answers queries on a graph of points joined by two-way edges: nearest node, shortest route and
 * reachability. Path maps two positions to nodes with NearestNode, joins them with Route and adds
 * the exact end points. Route and Unreachable rebuild the neighbour lists on each call, so they
 * follow changes to nodes and edges at the cost of that work. Edges they would skip are the ones
 * BadEdges lists.
 */
#include "platform/shooter/waypoint_graph.h"

#include <algorithm>
#include <limits>
#include <queue>

#include <glm/geometric.hpp>

namespace shooter {
namespace {

struct Neighbour {
  int node;
  float length;
};

// The sign is tested before the cast, which would turn -1 into a huge index. NearestNode's -1 for
// an empty graph is rejected here, so Route returns nothing.
bool IsNode(const WaypointGraph& graph, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < graph.nodes.size();
}

// An edge from a node to itself is bad too; duplicates of a good edge pass.
bool IsGoodEdge(const WaypointGraph& graph, const std::pair<int, int>& edge) {
  return IsNode(graph, edge.first) && IsNode(graph, edge.second) && edge.first != edge.second;
}

// Neighbours of each node; edges that do not join two nodes are left out.
std::vector<std::vector<Neighbour>> Adjacency(const WaypointGraph& graph) {
  std::vector<std::vector<Neighbour>> adjacent(graph.nodes.size());
  for (const auto& edge : graph.edges) {
    if (!IsGoodEdge(graph, edge)) continue;
    const float length = glm::distance(graph.nodes[edge.first], graph.nodes[edge.second]);
    adjacent[edge.first].push_back({edge.second, length});
    adjacent[edge.second].push_back({edge.first, length});
  }
  return adjacent;
}

}  // namespace

int WaypointGraph::NearestNode(const glm::vec3& point, const ClearLine& clear) const {
  if (nodes.empty()) return -1;
  std::vector<int> by_distance(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) by_distance[i] = static_cast<int>(i);
  // Stable, so nodes at equal distance keep index order and the choice is repeatable.
  std::stable_sort(by_distance.begin(), by_distance.end(), [&](int a, int b) {
    return glm::distance(point, nodes[a]) < glm::distance(point, nodes[b]);
  });
  if (clear)  // the line test is the costly part: nearest first, stop at the first clear one
    for (const int node : by_distance)
      if (clear(point, nodes[node])) return node;
  // Also reached when no node has a clear line: the nearest one is returned although it is
  // obstructed.
  return by_distance.front();
}

std::vector<int> WaypointGraph::Route(int from, int to) const {
  if (!IsNode(*this, from) || !IsNode(*this, to)) return {};
  const auto adjacent = Adjacency(*this);
  const std::size_t count = nodes.size();
  std::vector<float> cost(count, std::numeric_limits<float>::infinity());
  std::vector<int> came_from(count, -1);
  std::vector<bool> done(count, false);
  // Edges are measured by the same straight-line distance, so the estimate never exceeds the
  // length still to go. That is why a settled node needs no second visit and the search may stop
  // once the goal is settled.
  const auto estimate = [&](int node) { return glm::distance(nodes[node], nodes[to]); };

  using Entry = std::pair<float, int>;  // estimated total length, node
  // std::greater puts the smallest estimate on top; the default order would expand the longest
  // first.
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  cost[from] = 0.0f;
  open.push({estimate(from), from});
  while (!open.empty()) {
    const int node = open.top().second;
    open.pop();
    if (done[node]) continue;  // an older, longer entry of a node already settled
    done[node] = true;
    if (node == to) break;
    for (const Neighbour& next : adjacent[node]) {
      const float through = cost[node] + next.length;
      // Only a strictly shorter way is queued. The queue cannot lower an entry in place, so a node
      // may be in it several times.
      if (through >= cost[next.node]) continue;
      cost[next.node] = through;
      came_from[next.node] = node;
      open.push({through + estimate(next.node), next.node});
    }
  }
  if (!done[to]) return {};
  std::vector<int> route;
  // The start keeps -1, since nothing improves on its zero cost, and that ends the walk. A route
  // 0, 2, 5 is collected as 5, 2, 0 and then reversed; from equal to to gives that one node.
  for (int node = to; node != -1; node = came_from[node]) route.push_back(node);
  std::reverse(route.begin(), route.end());
  return route;
}

std::vector<glm::vec3> WaypointGraph::Path(const glm::vec3& from, const glm::vec3& to,
                                           const ClearLine& clear) const {
  // Both ends may share a nearest node, which still gives three points: from, the node, to.
  const std::vector<int> route = Route(NearestNode(from, clear), NearestNode(to, clear));
  if (route.empty()) return {};
  std::vector<glm::vec3> points;
  points.reserve(route.size() + 2);
  points.push_back(from);
  for (const int node : route) points.push_back(nodes[node]);
  points.push_back(to);
  return points;
}

std::vector<int> WaypointGraph::Unreachable(int start) const {
  std::vector<bool> seen(nodes.size(), false);
  // An invalid start marks nothing as seen, so all nodes are reported unreachable.
  if (IsNode(*this, start)) {
    const auto adjacent = Adjacency(*this);
    std::vector<int> stack{start};
    seen[start] = true;
    while (!stack.empty()) {
      const int node = stack.back();
      stack.pop_back();
      for (const Neighbour& next : adjacent[node])
        if (!seen[next.node]) {
          // Marked when pushed rather than when popped, so each node is stacked once and cycles
          // end.
          seen[next.node] = true;
          stack.push_back(next.node);
        }
    }
  }
  std::vector<int> unreachable;
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (!seen[i]) unreachable.push_back(static_cast<int>(i));
  return unreachable;
}

bool WaypointGraph::Connected() const {
  // Edges work both ways, so one start node is enough to test the whole graph. An empty graph is
  // not connected.
  return !nodes.empty() && Unreachable(0).empty();
}

std::vector<std::size_t> WaypointGraph::BadEdges() const {
  std::vector<std::size_t> bad;
  for (std::size_t i = 0; i < edges.size(); ++i)
    if (!IsGoodEdge(*this, edges[i])) bad.push_back(i);
  return bad;
}

// Plain distance, with the radius itself included; neither edges nor clear lines are considered.
bool WaypointGraph::Reaches(const glm::vec3& point, float radius) const {
  return std::any_of(nodes.begin(), nodes.end(),
                     [&](const glm::vec3& node) { return glm::distance(node, point) <= radius; });
}

}  // namespace shooter
