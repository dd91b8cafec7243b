#pragma once

#include <cstdint>

namespace physics {

// Collision groups. Bullet tests a pair both ways: A and B collide only when (A.group & B.mask) and
// (B.group & A.mask) are both non-zero, so every row here names what a group meets from its own side.
//
// clang-format off
// | group    | is                                  | meets (mask)                                          |
// | -------- | ----------------------------------- | ----------------------------------------------------- |
// | kStatic  | level geometry                      | everything but kStatic                                |
// | kDynamic | props, crates, thrown grenades      | everything                                            |
// | kPlayer  | the player's capsule                | kStatic, kDynamic, kEnemy, kTrigger (not kRay: the    |
// |          |                                     | player's own shots pass through it)                   |
// | kEnemy   | enemy bodies and body parts         | kStatic, kDynamic, kPlayer, kEnemy, kTrigger, kRay    |
// | kTrigger | trigger volumes (pickups, zones)    | kDynamic, kPlayer, kEnemy                             |
// | kRay     | the group of shots and sight tests  | kStatic, kDynamic, kEnemy                             |
// | kDebris  | dead enemies' parts, broken pieces  | kStatic only                                          |
// clang-format on
enum Group : std::uint16_t {
  kStatic = 1 << 0,
  kDynamic = 1 << 1,
  kPlayer = 1 << 2,
  kEnemy = 1 << 3,
  kTrigger = 1 << 4,
  kRay = 1 << 5,
  kDebris = 1 << 6,
  kAll = 0xffff,
};

struct Filter {
  std::uint16_t group = kStatic;
  std::uint16_t mask = kAll;
};

// The default filter of each group (the table above).
Filter DefaultFilter(Group group);

// Whether two filters let their bodies meet (tested both ways, as Bullet does).
constexpr bool Meets(Filter a, Filter b) {
  return (a.group & b.mask) != 0 && (b.group & a.mask) != 0;
}

}  // namespace physics
