/*
 * Fills a level table with blocks, enemies, waypoints and paths, and tests straight walks against
 * the blocks. The builders append to the table they are given, and the walk test shrinks each
 * block to a rectangle on the ground, grown by the clearance. Order matters: blocks come first,
 * since the grid and the joining of waypoints see only the blocks already there, and waypoints
 * come before guards, patrols and items, which look their positions up by index.
 */
#include "scenes/levels/level_pieces.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

namespace scenes::pieces {
namespace {

// Yard and building walls share this, and the corner overlaps are worked out from it.
constexpr float kWallThickness = 0.4f;
// What stops a walker: anything reaching above a step and starting below a head.
constexpr float kStepHeight = 0.25f;
constexpr float kHeadHeight = 1.9f;

// The ground's extents that cover the rectangle from `min` to `max` with a margin (the ground is centred on
// the origin).
glm::vec2 GroundCovering(glm::vec2 min, glm::vec2 max, float margin = 20.0f) {
  // The ground is symmetric about the origin, so the farther side sets each axis: a yard from
  // (-25, -25) to (25, 30) gives 90 by 100.
  const glm::vec2 reach = glm::max(glm::abs(min), glm::abs(max));
  return 2.0f * reach + glm::vec2(2.0f * margin);
}

Block Standing(const std::string& name, glm::vec2 at, glm::vec3 size, const Look& look, float yaw) {
  // The centre sits at half the height, which puts the underside at y = 0.
  return {name, {at.x, 0.5f * size.y, at.y}, size, {0.0f, yaw, 0.0f}, look.material, look.color};
}

// Whether the segment from `a` to `b` (in a box's own frame, on the ground plane) meets the rectangle of
// half extents `half` centred on the origin.
bool SegmentMeetsRectangle(glm::vec2 a, glm::vec2 b, glm::vec2 half) {
  // The part of the segment still inside, as fractions from `a` to `b`; each axis narrows it, and
  // starting at 0 to 1 keeps hits beyond the ends out.
  float enter = 0.0f, leave = 1.0f;
  const glm::vec2 d = b - a;
  for (int axis = 0; axis < 2; ++axis) {
    // Nearly parallel to this axis's edges, where the division would blow up: the segment is
    // within the band for its whole length or not at all. With `a` equal to `b` both axes end
    // here, which makes this a point test.
    if (std::fabs(d[axis]) < 1e-6f) {
      if (std::fabs(a[axis]) > half[axis]) return false;
      continue;
    }
    float t0 = (-half[axis] - a[axis]) / d[axis];
    float t1 = (half[axis] - a[axis]) / d[axis];
    // Travel in the negative direction meets the far edge first.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

// The block's corners in the world.
std::vector<glm::vec3> Corners(const Block& block) {
  const glm::quat rotation(glm::radians(block.euler));
  std::vector<glm::vec3> corners;
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of `i` pick the side on x, y and z: 5 gives (+, -, +).
    const glm::vec3 sign(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
    corners.push_back(block.centre + rotation * (0.5f * block.size * sign));
  }
  return corners;
}

bool InTheWay(const Block& block, glm::vec2 a, glm::vec2 b, float clearance) {
  const std::vector<glm::vec3> corners = Corners(block);
  float bottom = std::numeric_limits<float>::max(), top = std::numeric_limits<float>::lowest();
  for (const glm::vec3& c : corners) {
    bottom = std::min(bottom, c.y);
    top = std::max(top, c.y);
  }
  // A pad 0.05 m high is walked over, and a roof resting on 3.5 m walls is walked under.
  if (top <= kStepHeight || bottom >= kHeadHeight) return false;
  const glm::vec2 centre(block.centre.x, block.centre.z);
  // Turned about y alone, a block keeps an exact rectangle as its footprint; any other tilt takes
  // the bounds below.
  const bool upright = std::fabs(block.euler.x) < 1e-3f && std::fabs(block.euler.z) < 1e-3f;
  if (upright) {
    // Into the box's frame: its local x and z axes on the ground.
    const float yaw = glm::radians(block.euler.y);
    // Where a turn by `yaw` about y takes the x and z axes, written as (x, z): at 90 degrees they
    // are (0, -1) and (1, 0).
    const glm::vec2 x_axis(std::cos(yaw), -std::sin(yaw)), z_axis(std::sin(yaw), std::cos(yaw));
    const auto local = [&](glm::vec2 p) {
      return glm::vec2(glm::dot(p - centre, x_axis), glm::dot(p - centre, z_axis));
    };
    // Growing the rectangle keeps its corners square, so a walk past a corner is held off a little
    // farther than `clearance`.
    const glm::vec2 half = 0.5f * glm::vec2(block.size.x, block.size.z) + glm::vec2(clearance);
    return SegmentMeetsRectangle(local(a), local(b), half);
  }
  // A tilted block (a ramp): its extents on the ground.
  glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const glm::vec3& c : corners) {
    low = glm::min(low, glm::vec2(c.x, c.z));
    high = glm::max(high, glm::vec2(c.x, c.z));
  }
  // Bounds along the world axes can exceed the true footprint, so a tilted block may stop a walk
  // that would just miss it.
  const glm::vec2 mid = 0.5f * (low + high);
  return SegmentMeetsRectangle(a - mid, b - mid, 0.5f * (high - low) + glm::vec2(clearance));
}

}  // namespace

void AddWall(LevelTable& t, const std::string& name, glm::vec2 from, glm::vec2 to, float height,
             float thickness, const Look& look) {
  const glm::vec2 along = to - from;
  // The wall's length lies on its local z, so x goes first in atan2: a wall running east gets a
  // yaw of 90, one running north 0.
  const float yaw = glm::degrees(std::atan2(along.x, along.y));
  t.blocks.push_back(Standing(name, 0.5f * (from + to), {thickness, height, glm::length(along)}, look, yaw));
}

void AddYard(LevelTable& t, glm::vec2 min, glm::vec2 max, float height, const Look& look) {
  // Replaces any earlier ground size, so a level wanting another one sets it after this call.
  t.groundSize = GroundCovering(min, max);
  // Walls are centred on the rectangle's edges, and the extra thickness carries them to the outer
  // corners: 40 m between edges gives 40.4.
  const float w = max.x - min.x + kWallThickness, d = max.y - min.y + kWallThickness;
  const float mid_x = 0.5f * (min.x + max.x), mid_z = 0.5f * (min.y + max.y);
  t.blocks.push_back(Standing("YardNorth", {mid_x, max.y}, {w, height, kWallThickness}, look, 0));
  t.blocks.push_back(Standing("YardSouth", {mid_x, min.y}, {w, height, kWallThickness}, look, 0));
  t.blocks.push_back(Standing("YardEast", {max.x, mid_z}, {kWallThickness, height, d}, look, 0));
  t.blocks.push_back(Standing("YardWest", {min.x, mid_z}, {kWallThickness, height, d}, look, 0));
}

void AddBox(LevelTable& t, const std::string& name, glm::vec2 at, glm::vec3 size, const Look& look,
            float yaw) {
  t.blocks.push_back(Standing(name, at, size, look, yaw));
}

void AddSandbags(LevelTable& t, const std::string& name, glm::vec2 from, glm::vec2 to, const Look& look) {
  AddWall(t, name, from, to, 0.9f, 0.7f, look);
}

void AddGraveRow(LevelTable& t, const std::string& name, float fromX, float z, float step, int count) {
  constexpr glm::vec3 kGravestone{0.8f, 1.1f, 0.25f};
  // The tilt is a fixed pattern within 5 degrees either way (-5, 2, -2, 5, 1, ...), the same on
  // every build.
  for (int i = 0; i < count; ++i)
    AddBox(t, name + std::to_string(i + 1), {fromX + step * static_cast<float>(i), z}, kGravestone, kGrave,
           static_cast<float>((i * 7) % 11) - 5.0f);
}

void AddBuilding(LevelTable& t, const std::string& name, glm::vec2 centre, glm::vec2 size, float height,
                 const std::vector<Doorway>& doors, const Look& wallLook, const Look* roofLook) {
  const glm::vec2 half = 0.5f * size;
  struct Wall {
    Side side;
    glm::vec2 from, to;  // west to east, or south to north
    const char* suffix;
  };
  // Each wall runs towards positive x or z, which is what makes a positive door offset mean east
  // or north.
  const Wall walls[] = {
      {Side::North, centre + glm::vec2(-half.x, half.y), centre + glm::vec2(half.x, half.y), "North"},
      {Side::South, centre + glm::vec2(-half.x, -half.y), centre + glm::vec2(half.x, -half.y), "South"},
      {Side::East, centre + glm::vec2(half.x, -half.y), centre + glm::vec2(half.x, half.y), "East"},
      {Side::West, centre + glm::vec2(-half.x, -half.y), centre + glm::vec2(-half.x, half.y), "West"},
  };
  for (const Wall& wall : walls) {
    const bool along_x = wall.side == Side::North || wall.side == Side::South;
    const glm::vec2 direction = glm::normalize(wall.to - wall.from);
    // The walls along x overlap the corners so that no gap is left there.
    const float overhang = along_x ? 0.5f * kWallThickness : -0.5f * kWallThickness;
    // A 12 by 7 building gets north and south walls of 12.4 and east and west walls of 6.6, fitted
    // between them. Both ends shift equally, so the middle stays put for the door offsets.
    const float length = glm::length(wall.to - wall.from) + 2.0f * overhang;
    const glm::vec2 start = wall.from - direction * overhang;
    // The spans of the wall between its doorways, measured from `start`.
    std::vector<std::pair<float, float>> gaps;
    for (const Doorway& door : doors)
      if (door.side == wall.side) {
        // In a 14 m north wall (14.4 with overhang), a 2.4 m door at offset 3 has its middle at
        // 10.2 and cuts 9 to 11.4, over the full height.
        const float middle = 0.5f * length + door.offset;
        gaps.push_back({middle - 0.5f * door.width, middle + 0.5f * door.width});
      }
    // The cursor walks from the wall's start, so gaps must be in order however the doors were
    // listed.
    std::sort(gaps.begin(), gaps.end());
    float cursor = 0.0f;
    int piece = 0;
    const auto add_span = [&](float a, float b) {
      // Drops slivers and empty spans, as when a doorway reaches the wall's end; they use up no
      // piece number.
      if (b - a < 0.05f) return;
      const std::string piece_name = name + wall.suffix + (gaps.empty() ? "" : std::to_string(++piece));
      AddWall(t, piece_name, start + direction * a, start + direction * b, height, kWallThickness, wallLook);
    };
    for (const auto& [a, b] : gaps) {
      add_span(cursor, a);
      cursor = b;
    }
    add_span(cursor, length);
  }
  // The roof's underside rests on the wall tops, and it reaches 0.1 m past their outer faces.
  if (roofLook)
    t.blocks.push_back({name + "Roof",
                        {centre.x, height + 0.15f, centre.y},
                        {size.x + 0.6f, 0.3f, size.y + 0.6f},
                        {},
                        roofLook->material,
                        roofLook->color});
}

void AddGuard(LevelTable& t, int node, float yaw) {
  // A negative or too large `node` throws here; the empty route marks an enemy that stays put.
  t.enemies.push_back({t.waypoints.at(static_cast<std::size_t>(node)), yaw, {}});
}

void AddPatrol(LevelTable& t, std::vector<int> nodes) {
  const glm::vec3 from = t.waypoints.at(static_cast<std::size_t>(nodes.at(0)));
  // The remainder lets a single node stand in for its own successor; an empty list has already
  // thrown above.
  const glm::vec3 to = t.waypoints.at(static_cast<std::size_t>(nodes.at(1 % nodes.size())));
  t.enemies.push_back({from, glm::degrees(std::atan2(to.x - from.x, to.z - from.z)), std::move(nodes)});
}

bool ClearOfBlocks(const LevelTable& t, glm::vec3 a, glm::vec3 b, float clearance) {
  const glm::vec2 from(a.x, a.z), to(b.x, b.z);
  // Heights of `a` and `b` play no part, and a level without blocks is clear everywhere.
  return std::none_of(t.blocks.begin(), t.blocks.end(),
                      [&](const Block& block) { return InTheWay(block, from, to, clearance); });
}

glm::vec3 ItemOver(const LevelTable& t, int node) {
  constexpr float kKneeHeight = 0.5f;
  return t.waypoints.at(static_cast<std::size_t>(node)) + glm::vec3(0, kKneeHeight, 0);
}

void AddWaypointGrid(LevelTable& t, glm::vec2 min, glm::vec2 max, float step, float clearance) {
  // The small tolerance keeps the last row when repeated adding rounds past `max`. `step` must be
  // positive or the loops never end.
  for (float x = min.x; x <= max.x + 1e-3f; x += step)
    for (float z = min.y; z <= max.y + 1e-3f; z += step)
      if (ClearOfBlocks(t, OnGround(x, z), OnGround(x, z), clearance)) t.waypoints.push_back(OnGround(x, z));
}

void ConnectWaypoints(LevelTable& t, float maxLength, float clearance) {
  // Starting afresh allows a second call after changes without doubled edges. Paths hold waypoint
  // indices, so reordering the waypoints afterwards would break them.
  t.paths.clear();
  const int count = static_cast<int>(t.waypoints.size());
  for (int i = 0; i < count; ++i)
    for (int j = i + 1; j < count; ++j)
      if (glm::distance(t.waypoints[i], t.waypoints[j]) <= maxLength &&
          ClearOfBlocks(t, t.waypoints[i], t.waypoints[j], clearance))
        t.paths.push_back({i, j});
}

}  // namespace scenes::pieces
