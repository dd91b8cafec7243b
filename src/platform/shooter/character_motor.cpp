#include "platform/shooter/character_motor.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "platform/physics/physics_world.h"

namespace shooter {
namespace {

constexpr float kSkin = 0.01f;  // the gap a touch leaves between the capsule and the surface, at most
constexpr int kMaxPlanes = 4;           // surfaces met in one move before it gives up
constexpr float kLandingProbe = 0.05f;  // ground this close below a falling capsule is reached
constexpr float kTiny = 1e-6f;
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::vec3 Horizontal(glm::vec3 v) {
  return {v.x, 0.0f, v.z};
}

// `from` moved towards `to` by at most `max_step`.
glm::vec3 Approach(glm::vec3 from, glm::vec3 to, float max_step) {
  const glm::vec3 delta = to - from;
  const float length = glm::length(delta);
  return length <= max_step ? to : from + delta * (max_step / length);
}

// `v` without its part going into the surface with normal `n`.
glm::vec3 Clip(glm::vec3 v, glm::vec3 n) {
  const float into = glm::dot(v, n);
  return into < 0.0f ? v - n * into : v;
}

// The horizontal motion `h` carried along a ground plane (n.y > 0): the same ground covered, the height
// following the surface up or down.
glm::vec3 AlongGround(glm::vec3 h, glm::vec3 n) {
  return {h.x, -(h.x * n.x + h.z * n.z) / n.y, h.z};
}

struct Contact {
  glm::vec3 offset{0.0f};  // how far the capsule got, keeping its skin off the surface
  float made = 0.0f;       // the share of the motion made
  glm::vec3 normal{0.0f};  // of the surface, facing the capsule
  glm::vec3 point{0.0f};
};

// Where a move ends and what it met.
struct Slide {
  glm::vec3 feet{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec3 groundNormal{kUp};
  bool blocked = false;  // walking, met a surface too steep to walk on
};

struct Ground {
  glm::vec3 feet{0.0f};    // snapped onto it
  glm::vec3 normal{0.0f};  // of the surface stood on
};

// The sweeps and tests of one step, with the character's shape and filter.
class Mover {
 public:
  Mover(const physics::PhysicsWorld& world, const PlayerSpec& tuning, physics::Filter filter,
        const engine::GameObject* self)
      : world_(world),
        filter_(filter),
        ray_filter_{filter.group, static_cast<std::uint16_t>(filter.mask & ~physics::kTrigger)},
        self_(self),
        radius_(std::max(tuning.radius, 0.01f)),
        height_(std::max(tuning.height, 2.0f * radius_)),
        min_ground_y_(std::cos(glm::radians(std::clamp(tuning.maxSlopeDegrees, 0.0f, 89.0f))) - 1e-4f),
        step_height_(std::max(tuning.stepHeight, 0.0f)) {}

  bool WalkableNormal(glm::vec3 n) const { return n.y >= min_ground_y_; }

  // Walking: the horizontal motion `h` follows the ground, rides onto walkable slopes and slides along walls
  // (a too-steep slope counts as an upright wall, so pushing into it never climbs it).
  Slide GroundSlide(glm::vec3 feet, glm::vec3 h, glm::vec3 ground_normal, glm::vec3 velocity) const {
    Slide s{feet, velocity, ground_normal};
    glm::vec3 walls[kMaxPlanes];
    int wall_count = 0;
    for (int i = 0; i < kMaxPlanes && glm::length(h) > kTiny; ++i) {
      const glm::vec3 motion = AlongGround(h, s.groundNormal);
      const std::optional<Contact> contact = Sweep(s.feet, motion);
      if (!contact) {
        s.feet += motion;
        break;
      }
      s.feet += contact->offset;
      h *= 1.0f - contact->made;
      if (WalkableNormal(contact->normal)) {
        s.groundNormal = contact->normal;
        continue;
      }
      s.blocked = true;
      const glm::vec3 wall_dir = Horizontal(contact->normal);
      if (glm::length(wall_dir) < 1e-3f) {  // a low ceiling straight ahead
        s.velocity = {};
        break;
      }
      const glm::vec3 wall = glm::normalize(wall_dir);
      h = Clip(h, wall);
      s.velocity = Clip(s.velocity, wall);
      for (int w = 0; w < wall_count; ++w) {
        if (glm::dot(h, walls[w]) < -kTiny) {  // an inside corner: nowhere left to go
          h = {};
          s.velocity = {};
          break;
        }
      }
      walls[wall_count++] = wall;
    }
    return s;
  }

  // In the air: motion `d` slides over every surface met; a too-steep one is a wall for the horizontal motion
  // and a slide for the fall.
  Slide AirSlide(glm::vec3 feet, glm::vec3 d, glm::vec3 velocity) const {
    Slide s{feet, velocity, kUp};
    glm::vec3 planes[kMaxPlanes];
    int plane_count = 0;
    for (int i = 0; i < kMaxPlanes && glm::length(d) > kTiny; ++i) {
      const std::optional<Contact> contact = Sweep(s.feet, d);
      if (!contact) {
        s.feet += d;
        break;
      }
      s.feet += contact->offset;
      d *= 1.0f - contact->made;
      const glm::vec3 n = contact->normal;
      d = ClipInAir(d, n);
      s.velocity = ClipInAir(s.velocity, n);
      for (int p = 0; p < plane_count; ++p) {
        if (glm::dot(d, planes[p]) >= -kTiny) continue;
        // Between two surfaces: only along the crease they make, if that is free of the others.
        const glm::vec3 crease = glm::cross(planes[p], n);
        const float crease_length = glm::length(crease);
        if (crease_length < 1e-4f) {
          d = s.velocity = {};
          break;
        }
        const glm::vec3 along = crease / crease_length;
        d = along * glm::dot(d, along);
        s.velocity = along * glm::dot(s.velocity, along);
        for (int q = 0; q < plane_count; ++q)
          if (q != p && glm::dot(d, planes[q]) < -kTiny) d = s.velocity = {};
        break;
      }
      planes[plane_count++] = n;
    }
    return s;
  }

  // Walking with steps: when the plain move meets a wall, tries it again lifted by the step height and set
  // back down, and keeps that when it lands on walkable ground further on.
  Slide StepSlide(glm::vec3 feet, glm::vec3 h, glm::vec3 ground_normal, glm::vec3 velocity) const {
    const Slide plain = GroundSlide(feet, h, ground_normal, velocity);
    if (!plain.blocked || step_height_ <= 0.0f) return plain;

    const glm::vec3 lift{0.0f, step_height_, 0.0f};
    const std::optional<Contact> ceiling = Sweep(feet, lift);
    const float raise = ceiling ? ceiling->offset.y : step_height_;
    if (raise < 1e-3f) return plain;
    const Slide stepped = GroundSlide(feet + glm::vec3(0.0f, raise, 0.0f), h, kUp, velocity);

    const float drop = raise + 2.0f * kSkin;
    const std::optional<Contact> below = Sweep(stepped.feet, {0.0f, -drop, 0.0f});
    // What it is set down on must be a ledge no higher than a step (not the rim of a higher one, caught by
    // the rounded bottom of the lifted capsule), and walkable.
    if (!below || below->point.y > feet.y + step_height_ + kSkin) return plain;
    const std::optional<glm::vec3> landing_normal = WalkableSurface(*below);
    if (!landing_normal) return plain;
    const glm::vec3 landing = stepped.feet + below->offset;
    const float plain_progress = glm::length(Horizontal(plain.feet - feet));
    const float stepped_progress = glm::length(Horizontal(landing - feet));
    if (stepped_progress <= plain_progress + 1e-4f) return plain;
    return {landing, stepped.velocity, *landing_normal, stepped.blocked};
  }

  // Walkable ground within `distance` below, with the feet set onto it.
  std::optional<Ground> FindGround(glm::vec3 feet, float distance) const {
    const std::optional<Contact> contact = Sweep(feet, {0.0f, -distance, 0.0f});
    if (!contact) return std::nullopt;
    const std::optional<glm::vec3> normal = WalkableSurface(*contact);
    if (!normal) return std::nullopt;
    // Less than a millimetre is the sweep's own tolerance on a rounded contact: already standing there.
    const bool settled = glm::length(contact->offset) < 1e-3f;
    return Ground{settled ? feet : feet + contact->offset, *normal};
  }

  float stepHeight() const { return step_height_; }

 private:
  glm::vec3 Centre(glm::vec3 feet) const { return feet + glm::vec3(0.0f, 0.5f * height_, 0.0f); }

  // How far the capsule standing at `feet` is from `point` (negative: the point is inside it).
  float GapTo(glm::vec3 feet, glm::vec3 point) const {
    const float bottom = feet.y + radius_;
    const float top = feet.y + height_ - radius_;
    const glm::vec3 on_axis{feet.x, std::clamp(point.y, bottom, top), feet.z};
    return glm::distance(point, on_axis) - radius_;
  }

  // The capsule swept by `motion` from `feet`: where it stops short of the first surface.
  std::optional<Contact> Sweep(glm::vec3 feet, glm::vec3 motion) const {
    const float length = glm::length(motion);
    if (length < kTiny) return std::nullopt;
    const std::optional<physics::SweepHit> hit =
        world_.SweepCapsule(radius_, height_, Centre(feet),
                            Centre(feet + motion), filter_, self_);
    if (!hit) return std::nullopt;
    const glm::vec3 dir = motion / length;
    glm::vec3 n = hit->normal;
    const float n_length = glm::length(n);
    n = n_length > kTiny ? n / n_length : -dir;
    if (glm::dot(n, dir) > 0.0f) n = -n;  // always facing back at the capsule
    // Stop a skin's width short of the surface (or where the move began, if that is nearer), the gap measured
    // from the touch point.
    const float reached = std::clamp(hit->fraction, 0.0f, 1.0f) * length;
    const float gap = GapTo(feet + dir * reached, hit->point);
    const float closing = -glm::dot(n, dir);  // gap lost per metre along the motion
    const float back_off = closing > 1e-3f ? (kSkin - gap) / closing : reached;
    const float travel = std::clamp(reached - back_off, 0.0f, reached);
    Contact c;
    c.made = travel / length;
    c.offset = dir * travel;
    c.normal = n;
    c.point = hit->point;
    return c;
  }

  // The normal of the ground a downward touch stands on, or nothing when it is too steep. A step's rim or a
  // box's edge meets the rounded bottom of the capsule at a slant; that is ground when the surface just past
  // the rim is walkable.
  std::optional<glm::vec3> WalkableSurface(const Contact& c) const {
    if (WalkableNormal(c.normal)) return c.normal;
    if (c.normal.y <= 0.05f) return std::nullopt;  // a wall or an overhang
    const glm::vec3 inward = -glm::normalize(Horizontal(c.normal));
    const glm::vec3 origin = c.point + inward * 0.01f + glm::vec3(0.0f, 0.1f, 0.0f);
    const std::optional<physics::RayHit> surface = world_.Raycast(origin, -kUp, 0.2f, ray_filter_, self_);
    if (!surface || surface->distance <= 1e-4f) return std::nullopt;
    const float n_length = glm::length(surface->normal);
    if (n_length < kTiny) return std::nullopt;
    const glm::vec3 n = surface->normal / n_length;
    if (!WalkableNormal(n)) return std::nullopt;
    return n;
  }

  glm::vec3 ClipInAir(glm::vec3 v, glm::vec3 n) const {
    if (WalkableNormal(n)) return Clip(v, n);
    glm::vec3 h = Horizontal(v);
    const glm::vec3 wall = Horizontal(n);
    if (glm::length(wall) > 1e-4f) h = Clip(h, glm::normalize(wall));
    return h + Clip(glm::vec3(0.0f, v.y, 0.0f), n);
  }

  const physics::PhysicsWorld& world_;
  physics::Filter filter_;
  physics::Filter ray_filter_;  // rays would see trigger volumes; the capsule never does
  const engine::GameObject* self_;
  float radius_;
  float height_;
  float min_ground_y_;  // the least upward part of a walkable surface's normal
  float step_height_;
};

}  // namespace

MotorState CharacterMotor::Move(const physics::PhysicsWorld& world, const PlayerSpec& tuning,
                                const MotorState& state, const MotorInput& input, float dt,
                                const engine::GameObject* self, physics::Filter filter) {
  MotorState out = state;
  out.jumped = false;
  out.landed = false;
  if (!(dt > 0.0f)) return out;
  const Mover mover(world, tuning, filter, self);

  const glm::vec3 wish = Horizontal(input.wishVelocity);
  const bool wants_to_move = glm::length(wish) > 1e-4f;
  glm::vec3 horizontal = Horizontal(state.velocity);
  if (state.grounded)
    horizontal = wants_to_move ? Approach(horizontal, wish, tuning.groundAcceleration * dt) : glm::vec3(0.0f);
  else if (wants_to_move)
    horizontal = Approach(horizontal, wish, tuning.airAcceleration * dt);

  float vertical = state.velocity.y;
  bool grounded = state.grounded;
  if (grounded && input.jump) {
    vertical = std::sqrt(2.0f * std::max(tuning.gravity, 0.0f) * std::max(tuning.jumpHeight, 0.0f));
    grounded = false;
    out.jumped = true;
  }

  if (grounded) {
    const glm::vec3 normal = mover.WalkableNormal(state.groundNormal) ? state.groundNormal : kUp;
    const Slide walk = mover.StepSlide(state.feet, horizontal * dt, normal, horizontal);
    out.feet = walk.feet;
    out.velocity = Horizontal(walk.velocity);
    // Stay on the ground down stairs and slopes; off a higher ledge the fall begins.
    if (const std::optional<Ground> ground = mover.FindGround(walk.feet, mover.stepHeight() + 2.0f * kSkin)) {
      out.feet = ground->feet;
      out.groundNormal = ground->normal;
      out.grounded = true;
    } else {
      out.grounded = false;
      out.groundNormal = kUp;
    }
    return out;
  }

  // In the air: the fall over the step is the mean of the speeds at its start and end, so a jump peaks at
  // jumpHeight whatever the step length.
  const float vertical_end = vertical - tuning.gravity * dt;
  const glm::vec3 motion = horizontal * dt + glm::vec3(0.0f, 0.5f * (vertical + vertical_end) * dt, 0.0f);
  const Slide flight =
      mover.AirSlide(state.feet, motion, glm::vec3(horizontal.x, vertical_end, horizontal.z));
  out.feet = flight.feet;
  out.velocity = flight.velocity;
  out.grounded = false;
  out.groundNormal = kUp;
  // Ground counts only when the character is not moving away from it: never at the top of a jump, never
  // while rising off it (a character carried up along a slope it touches has landed on it).
  if (const std::optional<Ground> ground = mover.FindGround(flight.feet, kLandingProbe);
      ground && glm::dot(out.velocity, ground->normal) <= 1e-3f) {
    out.feet = ground->feet;
    out.groundNormal = ground->normal;
    out.velocity.y = 0.0f;
    out.grounded = true;
    out.landed = true;
  }
  return out;
}

}  // namespace shooter
