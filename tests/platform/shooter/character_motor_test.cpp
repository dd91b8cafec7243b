/*
 * Walks a character through small box-built levels and checks CharacterMotor::Move step by step. A
 * MotorState goes in with an input and comes back as the new state, so the tests carry all motion
 * in that value; Land, Walk and Step only chain such calls at a fixed time step. Level geometry
 * has to be added before Land, which lets the world take it up before the first step. The cases
 * cover flat ground, ledges, corners, slopes, jumps, falls, stairs, trigger volumes and the
 * character's own object.
 */
#include "platform/shooter/character_motor.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/shooter/tuning.h"
#include "walk_level.h"

namespace {

using shooter::MotorInput;
using shooter::MotorState;
using shooter_test::WalkLevel;

constexpr float kDt = 0.02f;

int StepsIn(float seconds) {
  // Rounds, because the quotient can fall just short of a whole number and a plain cast would then
  // lose a step; 1.5 s gives 75 steps.
  return static_cast<int>(std::lround(seconds / kDt));
}

glm::vec3 Horizontal(glm::vec3 v) {
  return {v.x, 0.0f, v.z};
}

glm::vec3 Toward(float degrees, float speed) {
  const float a = glm::radians(degrees);
  return {std::cos(a) * speed, 0.0f, std::sin(a) * speed};
}

class Motor : public ::testing::Test {
 protected:
  MotorState Step(const MotorState& s, const MotorInput& input = {}) {
    return shooter::CharacterMotor::Move(*level.world, tuning, s, input, kDt, nullptr);
  }

  // Drops the character at `feet` and lets it come to rest on what is below.
  MotorState Land(glm::vec3 feet) {
    level.w.Frames(2);  // the world takes the poses of the level geometry
    MotorState s;
    s.feet = feet;
    // At most 500 steps, 10 s of falling. The check below does not stop the test when it fails, as
    // a gtest ASSERT needs a function returning void.
    for (int i = 0; i < 500 && !s.grounded; ++i) s = Step(s);
    EXPECT_TRUE(s.grounded) << "never landed from " << feet.y;
    return s;
  }

  // `seconds` of steps with the same wish; `each` sees every new state.
  MotorState Walk(MotorState s, glm::vec3 wish, float seconds,
                  const std::function<void(const MotorState&)>& each = {}) {
    for (int i = 0; i < StepsIn(seconds); ++i) {
      s = Step(s, {.wishVelocity = wish});
      if (each) each(s);
    }
    return s;
  }

  // A ramp rising towards +x from the ground at x = foot, `length` along its surface.
  void AddRamp(float degrees, float foot, float length) {
    const float a = glm::radians(degrees);
    const float thickness = 1.0f;
    const glm::vec3 normal{-std::sin(a), std::cos(a), 0.0f};
    // The middle of the top face, half the length up the slope from the foot; the box's centre
    // then sits half a thickness below it along the normal. For 40 degrees, foot 1 and length 8
    // the face runs from x = 1, y = 0 to about x = 7.1, y = 5.1.
    const glm::vec3 top_middle{foot + 0.5f * length * std::cos(a), 0.5f * length * std::sin(a), 0.0f};
    level.AddBox("Ramp", top_middle - normal * (0.5f * thickness), {length, thickness, 6.0f},
                 {0, 0, degrees});
  }

  WalkLevel level;
  shooter::PlayerSpec tuning;
};

TEST_F(Motor, OnFlatGroundWalksAtWalkSpeedAndStopsAtOnce) {
  level.AddGround();
  MotorState s = Land({0, 0.3f, 0});
  EXPECT_NEAR(s.feet.y, 0.0f, 0.02f);
  const auto stays_grounded = [&](const MotorState& st) { EXPECT_TRUE(st.grounded); };

  // Half a second to settle into the walk before the measured second, in which the distance
  // covered equals the speed.
  s = Walk(s, {tuning.walkSpeed, 0, 0}, 0.5f, stays_grounded);
  const glm::vec3 walking = s.feet;
  s = Walk(s, {tuning.walkSpeed, 0, 0}, 1.0f, stays_grounded);
  EXPECT_NEAR(s.feet.x - walking.x, tuning.walkSpeed, 0.01f);
  EXPECT_NEAR(s.feet.y, walking.y, 1e-4f);
  EXPECT_NEAR(s.feet.z, 0.0f, 1e-4f);

  const glm::vec3 let_go = s.feet;
  s = Step(s);
  EXPECT_LT(glm::distance(s.feet, let_go), 1e-4f) << "kept moving after the input stopped";
  EXPECT_EQ(glm::length(s.velocity), 0.0f);
  s = Walk(s, {}, 1.0f, stays_grounded);
  EXPECT_LT(glm::distance(s.feet, let_go), 1e-4f);
}

struct LedgeCase {
  float height;
  bool climbed;
};

class Ledges : public Motor, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(Ledges, UpToTheStepHeightAreWalkedUpAndHigherOnesBlock) {
  const LedgeCase c = GetParam();
  level.AddGround();
  level.AddBox("Ledge", {6.0f, 0.5f * c.height, 0}, {10.0f, c.height, 6.0f});  // its face at x = 1
  MotorState s = Land({0, 0.2f, 0});
  float highest = s.feet.y;
  s = Walk(s, {tuning.walkSpeed, 0, 0}, 1.5f, [&](const MotorState& st) {
    EXPECT_TRUE(st.grounded);
    highest = std::max(highest, st.feet.y);
  });
  if (c.climbed) {
    EXPECT_NEAR(s.feet.y, c.height, 0.02f);
    EXPECT_GT(s.feet.x, 4.0f);
  } else {
    EXPECT_LT(highest, 0.02f);
    // Blocked means the body's side, one radius from its centre, stands at the face: at most 1 mm
    // past it and less than 3 cm short.
    EXPECT_LE(s.feet.x, 1.0f - tuning.radius + 1e-3f);
    EXPECT_GT(s.feet.x, 1.0f - tuning.radius - 0.03f);
  }
}

INSTANTIATE_TEST_SUITE_P(Motor, Ledges,
                         ::testing::Values(LedgeCase{0.1f, true}, LedgeCase{0.3f, true},
                                           LedgeCase{0.34f, true}, LedgeCase{0.6f, false},
                                           LedgeCase{1.2f, false}));

struct CornerCase {
  float heading;  // degrees from +x towards +z
  bool jumping;   // pressing jump all the way, so most steps are in the air
};

class InsideCorner : public Motor, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(InsideCorner, StopsTheWalkWithoutJitterOrPassingThrough) {
  const CornerCase c = GetParam();
  level.AddGround();
  level.AddBox("WallX", {2.5f, 1.5f, 0}, {1.0f, 3.0f, 10.0f});  // face at x = 2
  level.AddBox("WallZ", {0, 1.5f, 2.5f}, {10.0f, 3.0f, 1.0f});  // face at z = 2
  const float limit = 2.0f - tuning.radius + 1e-3f;
  const MotorInput input{.wishVelocity = Toward(c.heading, tuning.walkSpeed), .jump = c.jumping};
  MotorState s = Land({0, 0.2f, 0});
  for (int i = 0; i < StepsIn(2.5f); ++i) {
    const MotorState next = Step(s, input);
    EXPECT_LE(next.feet.x, limit);
    EXPECT_LE(next.feet.z, limit);
    // The last 50 of the 125 steps must show no horizontal movement. Height is left out of the
    // check since the jumping cases go on rising and falling.
    if (i >= StepsIn(1.5f)) {
      EXPECT_LT(glm::length(Horizontal(next.feet - s.feet)), 1e-4f) << "moving in the corner at step " << i;
    }
    s = next;
  }
  EXPECT_GT(s.feet.x, limit - 0.03f);
  EXPECT_GT(s.feet.z, limit - 0.03f);
}

// At 20 degrees the character meets the x wall first and has to slide along it to reach the
// corner; at 70 it meets the z wall first.
INSTANTIATE_TEST_SUITE_P(Motor, InsideCorner,
                         ::testing::Values(CornerCase{45.0f, false}, CornerCase{20.0f, false},
                                           CornerCase{70.0f, false}, CornerCase{45.0f, true},
                                           CornerCase{20.0f, true}));

TEST_F(Motor, WalkingIntoAWallAtAnAngleSlidesAlongIt) {
  level.AddGround();
  level.AddBox("Wall", {0, 1.5f, 2.5f}, {60.0f, 3.0f, 1.0f});  // face at z = 2
  const float touching = 2.0f - tuning.radius;
  const glm::vec3 wish = Toward(30.0f, tuning.walkSpeed);
  MotorState s = Land({0, 0.2f, 1.5f});
  s = Walk(s, wish, 1.0f);
  const glm::vec3 sliding = s.feet;
  // Against the wall only the push into it is lost: of a 30 degree wish the x part, 0.87 of the
  // walking speed, must remain to within 5 percent.
  s = Walk(s, wish, 1.0f, [&](const MotorState& st) {
    EXPECT_LE(st.feet.z, touching + 1e-3f);
    EXPECT_TRUE(st.grounded);
  });
  EXPECT_NEAR(s.feet.x - sliding.x, wish.x, 0.05f * wish.x);
  EXPECT_GT(s.feet.z, touching - 0.02f);
}

struct SlopeCase {
  float degrees;
  bool walkable;  // under the tuning's 45 degree limit
};

class Slopes : public Motor, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slopes, AreWalkedUpOnlyUnderTheLimit) {
  const SlopeCase c = GetParam();
  level.AddGround();
  AddRamp(c.degrees, 1.0f, 8.0f);
  MotorState s = Land({0, 0.2f, 0});
  float highest = s.feet.y;
  s = Walk(s, {tuning.walkSpeed, 0, 0}, 1.5f,
           [&](const MotorState& st) { highest = std::max(highest, st.feet.y); });
  if (c.walkable) {
    EXPECT_TRUE(s.grounded);
    EXPECT_GT(s.feet.y, 2.0f);
    // At rest on the slope: no creeping down it.
    const glm::vec3 rest = s.feet;
    s = Walk(s, {}, 2.0f, [](const MotorState& st) { EXPECT_TRUE(st.grounded); });
    EXPECT_LT(glm::distance(s.feet, rest), 1e-4f);
    // And down again at a run, the feet kept on the slope.
    s = Walk(s, {-tuning.sprintSpeed, 0, 0}, 1.0f, [](const MotorState& st) { EXPECT_TRUE(st.grounded); });
    // At 40 degrees the surface drops 0.84 m for each metre of run, so feet that were not held
    // down to it would leave the slope while running.
    EXPECT_NEAR(s.feet.y, 0.0f, 0.02f);
  } else {
    EXPECT_LT(highest, 0.05f);
    EXPECT_LT(s.feet.x, 1.0f);
    // Nor by jumping at it and pushing on in the air.
    s = Walk(s, {tuning.walkSpeed, 0, 0}, 0.0f);
    // The limit is one jump height above the ground: a steep face that counted as ground would let
    // the held jump start again from higher up.
    for (int i = 0; i < StepsIn(3.0f); ++i) {
      s = Step(s, {.wishVelocity = {tuning.walkSpeed, 0, 0}, .jump = true});
      highest = std::max(highest, s.feet.y);
    }
    EXPECT_LT(highest, tuning.jumpHeight + 0.05f);
  }
}

TEST_P(Slopes, HoldAStandingCharacterOnlyUnderTheLimit) {
  const SlopeCase c = GetParam();
  level.AddGround();
  AddRamp(c.degrees, 1.0f, 8.0f);
  level.w.Frames(2);
  MotorState s;
  // The surface at x = 3 is 2 * tan(angle) high, about 1.68 at 40 degrees and 2.86 at 55; the
  // extra 0.5 is a short drop onto it.
  s.feet = {3.0f, 2.0f * std::tan(glm::radians(c.degrees)) + 0.5f,
            0};  // above the ramp, 2 m up from its foot
  bool stood_on_slope = false;
  // The height of 0.3 tells standing on the ramp from standing on the ground at its foot, which
  // also counts as grounded.
  s = Walk(s, {}, 3.0f, [&](const MotorState& st) { stood_on_slope |= st.grounded && st.feet.y > 0.3f; });
  if (c.walkable) {
    EXPECT_TRUE(s.grounded);
    EXPECT_GT(s.feet.y, 1.0f);
    const glm::vec3 rest = s.feet;
    s = Walk(s, {}, 1.0f);
    EXPECT_LT(glm::distance(s.feet, rest), 1e-4f) << "slid down a walkable slope";
  } else {
    EXPECT_FALSE(stood_on_slope);
    EXPECT_TRUE(s.grounded);
    EXPECT_NEAR(s.feet.y, 0.0f, 0.02f) << "did not slide down to the ground";
    EXPECT_LT(s.feet.x, 1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Motor, Slopes, ::testing::Values(SlopeCase{40.0f, true}, SlopeCase{55.0f, false}));

TEST_F(Motor, AJumpPeaksAtJumpHeightLandsAndGivesNoSecondJumpInTheAir) {
  level.AddGround();
  MotorState s = Land({0, 0.2f, 0});
  const float floor = s.feet.y;
  s = Step(s, {.jump = true});
  ASSERT_TRUE(s.jumped);
  EXPECT_FALSE(s.grounded);
  float peak = s.feet.y;
  int air_steps = 1;
  int takeoffs = 1;
  while (!s.grounded && air_steps < 200) {
    s = Step(s, {.jump = true});  // pressed all the way through the flight
    ++air_steps;
    takeoffs += s.jumped ? 1 : 0;
    peak = std::max(peak, s.feet.y);
    if (s.grounded) {
      EXPECT_NEAR(s.feet.y, floor, 0.01f) << "ground reported in the air";
      EXPECT_TRUE(s.landed);
    }
  }
  // Jump is held through the landing too, and the landing step itself must not take off.
  EXPECT_EQ(takeoffs, 1);
  EXPECT_NEAR(peak - floor, tuning.jumpHeight, 0.02f);
  // Up and down each take sqrt(2h / g). A 1 m jump at g = 10 would last 2 * sqrt(0.2) = 0.89 s;
  // the slack of 2.5 steps allows for the flight being counted in whole steps.
  const float flight = 2.0f * std::sqrt(2.0f * tuning.jumpHeight / tuning.gravity);
  EXPECT_NEAR(air_steps * kDt, flight, 2.5f * kDt);
  // Back on the ground, the next press jumps again.
  EXPECT_TRUE(Step(s, {.jump = true}).jumped);
}

// Ground close below a rising character is no landing: the jump goes on to its full height.
TEST_F(Motor, AJumpRisesItsFullHeightOffASlopeAndOverAKerb) {
  level.AddGround();
  AddRamp(40.0f, 1.0f, 8.0f);
  level.AddBox("Kerb", {-3.0f, 0.05f, 0}, {2.0f, 0.1f, 6.0f});  // its face at x = -2
  const struct {
    glm::vec3 start;
    glm::vec3 wish;
  } cases[] = {
      {{3.0f, 2.5f, 0}, {}},                          // straight up off the slope
      {{-0.4f, 0.2f, 0}, {-tuning.walkSpeed, 0, 0}},  // taking off just short of the kerb, rising over it
  };
  for (const auto& c : cases) {
    MotorState s = Land(c.start);
    s = Walk(s, c.wish, 0.3f);
    const float takeoff = s.feet.y;
    s = Step(s, {.wishVelocity = c.wish, .jump = true});
    ASSERT_TRUE(s.jumped);
    float peak = s.feet.y;
    for (int i = 0; i < 200 && !s.grounded; ++i) {
      s = Step(s, {.wishVelocity = c.wish});
      peak = std::max(peak, s.feet.y);
    }
    EXPECT_NEAR(peak - takeoff, tuning.jumpHeight, 0.02f) << "from x = " << c.start.x;
    EXPECT_TRUE(s.grounded);
  }
}

TEST_F(Motor, AJumpRunningUpASlopeIsNoLaunchPastTheJumpHeight) {
  level.AddGround();
  AddRamp(40.0f, 1.0f, 12.0f);
  const glm::vec3 uphill{tuning.sprintSpeed, 0, 0};
  MotorState s = Land({0, 0.2f, 0});
  s = Walk(s, uphill, 0.6f);
  ASSERT_TRUE(s.grounded);
  const float takeoff = s.feet.y;
  s = Step(s, {.wishVelocity = uphill, .jump = true});
  float peak = s.feet.y;
  for (int i = 0; i < 200 && !s.grounded; ++i) {
    s = Step(s, {.wishVelocity = uphill});
    peak = std::max(peak, s.feet.y);
  }
  EXPECT_TRUE(s.grounded);
  // An upper bound only: the ramp keeps rising under the jumper and may be met before the peak.
  // Were the climbing speed added to the jump, the feet could rise past the limit.
  EXPECT_LE(peak - takeoff, tuning.jumpHeight + 0.02f);
}

TEST_F(Motor, AJumpUnderALowCeilingStopsAtItAndComesBackDown) {
  level.AddGround();
  // The ceiling leaves 0.4 over the head, so the test needs a jumpHeight of at least about that
  // for the head to reach it. The box's centre is half its thickness higher, which puts the
  // underside at this height.
  const float ceiling = tuning.height + 0.4f;
  level.AddBox("Ceiling", {0, ceiling + 0.5f, 0}, {6.0f, 1.0f, 6.0f});
  MotorState s = Land({0, 0.2f, 0});
  s = Step(s, {.jump = true});
  float peak = s.feet.y;
  for (int i = 0; i < 200 && !s.grounded; ++i) {
    s = Step(s);
    peak = std::max(peak, s.feet.y);
  }
  EXPECT_TRUE(s.grounded);
  EXPECT_LE(peak + tuning.height, ceiling + 1e-3f);
  EXPECT_GT(peak + tuning.height, ceiling - 0.03f);
  EXPECT_NEAR(s.feet.y, 0.0f, 0.02f);
}

TEST_F(Motor, AFallFromAnyHeightLandsOnAThinFloor) {
  level.AddBox("Floor", {0, -0.05f, 0}, {20.0f, 0.1f, 20.0f});  // its top at y = 0
  level.w.Frames(2);
  // From 40 m, a gravity of 9.8 would bring about 28 m/s, or 0.56 m a step, over five times the
  // floor's thickness; checking only where a step ends could miss the floor.
  for (const float height : {0.5f, 5.0f, 40.0f}) {
    MotorState s;
    s.feet = {0, height, 0};
    for (int i = 0; i < 500 && !s.grounded; ++i) s = Step(s);
    EXPECT_TRUE(s.grounded) << "from " << height << " m";
    EXPECT_NEAR(s.feet.y, 0.0f, 0.02f) << "from " << height << " m";
  }
}

struct StairsCase {
  float rise;
  bool grounded_all_the_way;
};

class StairsDown : public Motor, public ::testing::WithParamInterface<StairsCase> {};

TEST_P(StairsDown, KeepTheFeetOnTheGroundUpToTheStepHeight) {
  const StairsCase c = GetParam();
  constexpr int kSteps = 4;
  constexpr float kTread = 0.5f;
  level.AddGround();
  const float top = kSteps * c.rise;
  level.AddBox("Landing", {-2.0f, 0.5f * top, 0}, {4.0f, top, 4.0f});
  for (int i = 0; i < kSteps - 1; ++i) {
    // The ground serves as the last step, so four drops need only three boxes. With a rise of 0.3
    // the landing is 1.2 high and the treads 0.9, 0.6 and 0.3.
    const float tread = (kSteps - 1 - i) * c.rise;
    level.AddBox("Stair", {(i + 0.5f) * kTread, 0.5f * tread, 0}, {kTread, tread, 4.0f});
  }
  MotorState s = Land({-1.0f, top + 0.2f, 0});
  bool always_grounded = true;
  s = Walk(s, {tuning.walkSpeed, 0, 0}, 1.5f, [&](const MotorState& st) { always_grounded &= st.grounded; });
  // The 0.8 rise must lose the ground on the way, so a motor that always claimed to be grounded
  // would fail.
  EXPECT_EQ(always_grounded, c.grounded_all_the_way);
  EXPECT_TRUE(s.grounded);
  EXPECT_NEAR(s.feet.y, 0.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Motor, StairsDown,
                         ::testing::Values(StairsCase{0.2f, true}, StairsCase{0.3f, true},
                                           StairsCase{0.8f, false}));

TEST_F(Motor, TriggerVolumesNeverBlockTheWalk) {
  level.AddGround();
  // Spans x = 1.5 to 2.5 right across the path; the last argument makes it a trigger.
  level.AddBox("Pickup", {2.0f, 1.0f, 0}, {1.0f, 2.0f, 4.0f}, {}, true);
  MotorState s = Land({0, 0.2f, 0});
  s = Walk(s, {tuning.walkSpeed, 0, 0}, 1.0f);
  EXPECT_GT(s.feet.x, 3.5f);
}

TEST_F(Motor, ItsOwnObjectNeverBlocksIt) {
  level.AddGround();
  engine::GameObject& body = level.AddBox("Body", {0, 0.9f, 0}, {0.5f, 1.8f, 0.5f});
  level.w.Frames(2);
  MotorState s;
  // Starts inside the box, which stays behind at the origin. Step passes null for the character's
  // own object, so Move is called directly here with the body it has to ignore.
  s.feet = {0, 0.2f, 0};
  for (int i = 0; i < StepsIn(1.0f); ++i)
    s = shooter::CharacterMotor::Move(*level.world, tuning, s, {.wishVelocity = {tuning.walkSpeed, 0, 0}},
                                      kDt, &body);
  EXPECT_GT(s.feet.x, 3.0f);
}

}  // namespace
