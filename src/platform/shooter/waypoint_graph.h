#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

namespace shooter {

// Where enemies (and the bot) may walk in a level: points on the ground and the straight, walkable edges
// between them (undirected). The level's table fills it; it knows nothing of the level's geometry, so the
// caller hands in a line-of-sight test where one matters.
struct WaypointGraph {
  std::vector<glm::vec3> nodes;
  std::vector<std::pair<int, int>> edges;

  // Whether a straight walk from one point to another is clear.
  using ClearLine = std::function<bool(const glm::vec3& from, const glm::vec3& to)>;

  // The node nearest `point`, preferring the nodes that `clear` says are in a clear line from it (the
  // nearest of all when none is, or when no test is given); -1 when there are no nodes.
  int NearestNode(const glm::vec3& point, const ClearLine& clear = {}) const;
  // The nodes of a shortest route from node `from` to node `to`, both included (A* with the straight-line
  // distance as its estimate); empty when no edges join them or an index is not a node.
  std::vector<int> Route(int from, int to) const;
  // A walk from `from` to `to`: from, then the route between the node nearest `from` and the node nearest
  // `to`, then to. Empty when there are no nodes or no route joins the two ends.
  std::vector<glm::vec3> Path(const glm::vec3& from, const glm::vec3& to, const ClearLine& clear = {}) const;

  // Every node can be reached from every other (a graph without nodes is not).
  bool Connected() const;
  // The nodes that no route joins to `start`, in index order (every node when `start` is not a node).
  std::vector<int> Unreachable(int start = 0) const;
  // The indices of edges that do not join two different nodes.
  std::vector<std::size_t> BadEdges() const;
  // Some node lies within `radius` of `point`: the graph reaches it.
  bool Reaches(const glm::vec3& point, float radius) const;
};

}  // namespace shooter
