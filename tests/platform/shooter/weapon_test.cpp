/*
 * Checks two pieces of weapon arithmetic without a running game: the random direction of a ray
 * within a spread cone, and the move of rounds from the spare to the clip. The spread tests draw
 * many rays from a generator with a fixed seed, so their statistical limits give the same result
 * on each run. The reload cases start from a weapon filled in by hand and compare the rounds moved
 * and both counts afterwards.
 */
#include "platform/shooter/weapon.h"

#include <algorithm>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/random.h"

namespace {

// Table cases print as their names in test output.
template <class Case>
requires requires(const Case& c) {
  // Limits the template to types with a name member, so other types keep their usual printing.
  // GoogleTest finds it by argument-dependent lookup, which is why it shares a namespace with the
  // cases.
  c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

struct SpreadCase {
  const char* name;
  glm::vec3 forward;
  float degrees;
};

class Spread : public testing::TestWithParam<SpreadCase> {};

TEST_P(Spread, RaysStayWithinTheConeAndFillIt) {
  const SpreadCase& c = GetParam();
  engine::Random random(7);
  // The view need not have unit length. For example, (3, 0, 4) has length 5 and gives the axis
  // (0.6, 0, 0.8).
  const glm::vec3 axis = glm::normalize(c.forward);
  float widest = 0.0f;
  for (int i = 0; i < 400; ++i) {
    const glm::vec3 ray = shooter::SpreadDirection(c.forward, c.degrees, random);
    ASSERT_NEAR(glm::length(ray), 1.0f, 1e-5f);
    // Rounding can push the dot product of two unit vectors slightly above 1, where acos gives
    // NaN, hence the clamp.
    const float off = glm::degrees(std::acos(std::clamp(glm::dot(ray, axis), -1.0f, 1.0f)));
    ASSERT_LE(off, c.degrees + 0.01f);
    widest = std::max(widest, off);
  }
  // Zero degrees needs its own check, as a widest angle of exactly 0 is not greater than 0.9 times
  // 0.
  if (c.degrees == 0.0f)
    EXPECT_LT(widest, 0.01f);
  else
    EXPECT_GT(widest, 0.9f * c.degrees) << "the whole cone is used";
}

// Straight up and down are parallel to the y axis, where a cross product with that axis vanishes
// and cannot supply a sideways direction.
INSTANTIATE_TEST_SUITE_P(Weapons, Spread,
                         testing::Values(SpreadCase{"NoneAtZeroDegrees", {0, 0, 1}, 0.0f},
                                         SpreadCase{"ASmallConeAhead", {0, 0, 1}, 1.2f},
                                         SpreadCase{"AWideConeOfAnUnnormalisedView", {3, 0, 4}, 12.0f},
                                         SpreadCase{"StraightUp", {0, 1, 0}, 5.0f},
                                         SpreadCase{"StraightDown", {0, -2, 0}, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Spread, SpreadsEvenlyOverTheOpeningRatherThanBunchingAtTheAxis) {
  // Even over the opening: a ray falls within half the cone's angle a quarter of the time.
  engine::Random random(11);
  int inner = 0;
  constexpr int kRays = 4000;
  for (int i = 0; i < kRays; ++i) {
    const glm::vec3 ray = shooter::SpreadDirection({0, 0, 1}, 10.0f, random);
    // The axis is +z, so ray.z is the cosine of the angle off it.
    if (glm::degrees(std::acos(std::min(ray.z, 1.0f))) < 5.0f) ++inner;
  }
  // Choosing the angle itself evenly would put about half of the rays in the inner cone, far
  // outside this tolerance.
  EXPECT_NEAR(inner / static_cast<double>(kRays), 0.25, 0.03);
}

// In each row moved is the smaller of the clip's free room and the spare, and clip plus spare is
// the same before and after.
struct ReloadCase {
  const char* name;
  int clipSize, clip, spare;
  int moved, clipAfter, spareAfter;
};

class WeaponReload : public testing::TestWithParam<ReloadCase> {};

TEST_P(WeaponReload, MovesWhatTheClipLacksAsFarAsTheSpareGoes) {
  const ReloadCase& c = GetParam();
  shooter::Weapon weapon{
      .tuning = {.slot = 4, .name = "Rifle", .clipSize = c.clipSize}, .clip = c.clip, .spare = c.spare};
  // Asked before Reload, which changes both counts and with them the answer.
  EXPECT_EQ(weapon.RoundsToReload(), c.moved);
  EXPECT_EQ(weapon.Reload(), c.moved);
  EXPECT_EQ(weapon.clip, c.clipAfter);
  EXPECT_EQ(weapon.spare, c.spareAfter);
}

// A clip of 12 out of 30 lacks 18, so 100 spare rounds become 82. An empty clip of 5 with 2 spare
// gets just those 2.
INSTANTIATE_TEST_SUITE_P(Weapons, WeaponReload,
                         testing::Values(ReloadCase{"AFullClipFromPlenty", 5, 0, 7, 5, 5, 2},
                                         ReloadCase{"TheLastOfTheSpare", 5, 0, 2, 2, 2, 0},
                                         ReloadCase{"TopsUpAPartClip", 30, 12, 100, 18, 30, 82},
                                         ReloadCase{"NothingIntoAFullClip", 5, 5, 7, 0, 5, 7},
                                         ReloadCase{"NothingWithoutSpare", 5, 1, 0, 0, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
