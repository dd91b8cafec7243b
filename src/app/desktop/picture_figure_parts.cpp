/*
 * Draws a character's body from filled shapes in a frame centred on x = 50, with y growing
 * downwards from the neck at 18.5 to the soles at 95. BodyFor turns strength and armour into
 * widths, and the drawing functions take them so that shirt, belt, vest and sleeves stay in
 * proportion. No state is kept between calls: later shapes cover earlier ones, so the order of
 * calls is the depth order. Legs go under the torso, whose belt overlaps the trousers, and armour
 * goes over the torso. DrawArmsHolding layers a weapon between the upper arms and the forearms.
 */
#include "app/desktop/picture_figure_parts.h"

#include <cmath>

#include "app/desktop/draw_util.h"
#include "app/desktop/picture_weapon.h"

namespace app::desktop::figure {
namespace {

constexpr float kCx = kCentre;
// Shared by BodyFor, DrawLegs and DrawArmour, so the extra bulk and the heavy plates set in at the
// same armour value.
constexpr float kHeavy = 0.88f;

// With y pointing down, a positive angle turns clockwise on screen: {1, 0} turned by a quarter
// circle becomes {0, 1}, which points down.
glm::vec2 Turned(glm::vec2 v, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

// Strength widens the body gradually, while heavy armour adds a fixed step. Strength 0.5 with
// armour 0.9 gives shoulders 12.5 + 3 + 2.5 = 18, waist 9 + 1.25 + 1.5 = 11.75 and arm 5.8 + 1.1 +
// 1.2 = 8.1.
Body BodyFor(const FigureLook& look) {
  const bool heavy = look.armour >= kHeavy;
  return {12.5f + 6 * look.strength + (heavy ? 2.5f : 0), 9 + 2.5f * look.strength + (heavy ? 1.5f : 0),
          5.8f + 2.2f * look.strength + (heavy ? 1.2f : 0)};
}

void DrawLegs(const PicturePen& pen, const Body& body, const Colours& c, float armour) {
  pen.Ellipse({kCx, 95}, {21, 2.6f}, {0, 0, 0, 0.3f}, {0, 0, 0, 0.3f}, 12);
  pen.Box({kCx - 3.2f, 53}, {kCx + 3.2f, 61}, 1, c.trousers);
  for (float side : {-1.0f, 1.0f}) {
    // Mirrors an offset about the centre line, so one set of numbers serves both legs: x(7.6) is
    // 42.4 for side -1 and 57.6 for side 1.
    const auto x = [side](float dx) { return kCx + side * dx; };
    pen.Fill({{x(body.waist - 0.3f), 53},
              {x(0.6f), 53},
              {x(2.2f), 74},
              {x(3.6f), 87},
              {x(11.8f), 87},
              {x(body.waist + 1.2f), 74}},
             Shade(c.trousers, 0.06f), Shade(c.trousers, -0.18f));
    // Only the pad's centre is mirrored; the half width is applied afterwards. Mirroring both
    // edges would put the left corner to the right of the right one for side -1.
    if (armour >= 0.5f) pen.Box({x(7.6f) - 3.7f, 70.5f}, {x(7.6f) + 3.7f, 77.5f}, 2, c.pads);
    if (armour >= kHeavy) {
      pen.Box({x(6.8f) - 4.6f, 57.5f}, {x(6.8f) + 4.6f, 68}, 1.5f, Shade(c.pads, 0.1f),
              Shade(c.pads, -0.15f));
      pen.Box({x(8.2f) - 3.6f, 78.5f}, {x(8.2f) + 3.6f, 86}, 1, c.pads);
    }
    // The boots start at 85.5 and come last, so they cover the trouser ends at 87 and the lower
    // edge of the shin plates at 86.
    pen.Fill({{x(3.2f), 85.5f},
              {x(12.6f), 85.5f},
              {x(13.4f), 90},
              {x(15.8f), 92.4f},
              {x(15.8f), 95},
              {x(2.6f), 95},
              {x(2.8f), 90}},
             Shade(c.boots, 0.12f), Shade(c.boots, -0.3f));
  }
}

void DrawTorso(const PicturePen& pen, const Body& body, const Colours& c) {
  const float sw = body.shoulders, ww = body.waist;
  pen.Box({kCx - 3, 18.5f}, {kCx + 3, 24}, 1, Shade(c.skin, -0.18f));
  pen.Fill({{kCx - sw + 3.5f, 23.2f},
            {kCx - 4, 21.8f},
            {kCx + 4, 21.8f},
            {kCx + sw - 3.5f, 23.2f},
            {kCx + sw, 26.5f},
            {kCx + sw - 0.8f, 33},
            {kCx + ww + 1.2f, 45},
            {kCx + ww, 55},
            {kCx - ww, 55},
            {kCx - ww - 1.2f, 45},
            {kCx - sw + 0.8f, 33},
            {kCx - sw, 26.5f}},
           Shade(c.shirt, 0.08f), Shade(c.shirt, -0.15f));
  pen.Fill({{kCx - 3.6f, 21.9f}, {kCx + 3.6f, 21.9f}, {kCx, 26.5f}}, Shade(c.skin, -0.1f));
  // The belt hides the seam between the shirt's hem at 55 and the trousers' top at 53. Legs
  // painted after the torso would cut into it.
  pen.Box({kCx - ww - 0.6f, 51.5f}, {kCx + ww + 0.6f, 55.5f}, 0.8f, c.belt);
  pen.Box({kCx - 1.8f, 52}, {kCx + 1.8f, 55}, 0.5f, Shade(c.belt, 0.45f));
}

// The armour value picks one of four outfits, and the first three return early so that their
// shapes never mix with the heavy plates. A value of 0.7, for example, passes 0.35 and 0.5, stays
// under kHeavy and gives the plate carrier, with shoulder pads because it is at least 0.65.
void DrawArmour(const PicturePen& pen, const Body& body, const Colours& c, float armour) {
  const float sw = body.shoulders, ww = body.waist;
  const ui::Color pouch = Shade(c.vest, -0.2f);
  // Splits the belly's width into three equal cells with a gap of 0.5 at either side of each
  // pouch. For a waist of 10 the cells are 7 wide from 39.5, so the pouches span 40 to 46, 47 to
  // 53 and 54 to 60.
  const auto pouches = [&](float y0, float y1) {
    const float left = kCx - ww - 0.5f, width = (2 * ww + 1) / 3;
    for (int i = 0; i < 3; ++i) {
      const float x = left + width * static_cast<float>(i);
      pen.Box({x + 0.5f, y0}, {x + width - 0.5f, y1}, 1, Shade(c.vest, 0.05f), pouch);
    }
  };
  if (armour < 0.35f) {
    for (float side : {-1.0f, 1.0f}) {
      const float x0 = kCx + side * 2.5f, x1 = kCx + side * (sw - 4.5f);
      // For side -1 x1 lies left of x0 (39.5 against 47.5 at shoulders of 15), hence the min and
      // max to hand the corners over in order.
      pen.Box({std::min(x0, x1), 29}, {std::max(x0, x1), 35}, 1, Shade(c.shirt, -0.12f));
      pen.Band({std::min(x0, x1), 30.5f}, {std::max(x0, x1), 30.5f}, 0.5f, Shade(c.shirt, -0.3f));
    }
    return;
  }
  if (armour < 0.5f) {
    for (float side : {-1.0f, 1.0f})
      pen.Band({kCx + side * (sw - 5), 24}, {kCx + side * 6, 40}, 3.2f, c.vest);
    pen.Box({kCx - ww - 0.5f, 36}, {kCx + ww + 0.5f, 51.5f}, 2, Shade(c.vest, 0.08f), Shade(c.vest, -0.1f));
    pouches(38.5f, 46);
    return;
  }
  if (armour < kHeavy) {
    pen.Fill({{kCx - sw + 4.5f, 24},
              {kCx - 5, 24},
              {kCx - 4, 28},
              {kCx + 4, 28},
              {kCx + 5, 24},
              {kCx + sw - 4.5f, 24},
              {kCx + sw - 2.5f, 30},
              {kCx + ww + 1.5f, 40},
              {kCx + ww + 1, 52},
              {kCx - ww - 1, 52},
              {kCx - ww - 1.5f, 40},
              {kCx - sw + 2.5f, 30}},
             Shade(c.vest, 0.1f), Shade(c.vest, -0.12f));
    for (float y : {31.0f, 34.0f}) pen.Band({kCx - ww + 1, y}, {kCx + ww - 1, y}, 0.5f, Shade(c.vest, -0.3f));
    pouches(41, 49.5f);
    if (armour >= 0.65f)
      for (float side : {-1.0f, 1.0f}) {
        pen.Ellipse({kCx + side * (sw - 1.5f), 27.2f}, {4.8f, 3.8f}, Shade(c.pads, 0.12f),
                    Shade(c.pads, -0.12f));
      }
    return;
  }
  // Heavy armour: a gorget, a chest plate, plated belly and layered pauldrons.
  pen.Box({kCx - 7.5f, 20.5f}, {kCx + 7.5f, 26.5f}, 2, c.pads);
  pen.Box({kCx - ww - 2.5f, 27}, {kCx + ww + 2.5f, 44}, 3, Shade(c.pads, 0.2f), Shade(c.pads, -0.1f));
  pen.Band({kCx, 28}, {kCx, 43}, 0.8f, Shade(c.pads, -0.35f));
  pen.Box({kCx - ww, 44.5f}, {kCx + ww, 48.2f}, 1, Shade(c.pads, -0.08f));
  pen.Box({kCx - ww + 0.6f, 48.6f}, {kCx + ww - 0.6f, 51.6f}, 1, Shade(c.pads, -0.18f));
  for (float side : {-1.0f, 1.0f}) {
    // Each pauldron is built upwards: the darker lower layer, the lit upper layer that leaves its
    // rim showing, then the rivet.
    pen.Ellipse({kCx + side * (sw - 0.5f), 29.5f}, {6.6f, 4.4f}, Shade(c.pads, -0.2f), Shade(c.pads, -0.2f),
                10);
    pen.Ellipse({kCx + side * (sw - 1), 26}, {7.2f, 4.8f}, Shade(c.pads, 0.22f), Shade(c.pads, -0.1f), 12);
    pen.Circle({kCx + side * (sw - 1), 25.6f}, 0.8f, Shade(c.pads, 0.5f));
  }
}

// Upper arm and forearm are equally long, so the elbow sits on the perpendicular through the
// midpoint of shoulder and hand, at the height of an isosceles triangle. For a distance of 20 that
// height is sqrt(14.5² - 10²) = 10.5.
glm::vec2 ElbowFor(glm::vec2 shoulder, glm::vec2 hand, float side) {
  const glm::vec2 d = hand - shoulder;
  const float len = std::hypot(d.x, d.y);
  const glm::vec2 mid = shoulder + d * 0.5f;
  // A zero distance has no direction to divide by, and beyond 29 the root below would be of a
  // negative number. The midpoint then gives a straight arm, stretched if the hand is out of
  // reach.
  if (len <= 0 || len >= 2 * kArmLength) return mid;
  glm::vec2 out{d.y / len, -d.x / len};
  // There are two perpendiculars; this keeps the one pointing away from the body on the given
  // side.
  if (out.x * side < 0) out = -out;
  return mid + out * std::sqrt(kArmLength * kArmLength - len * len / 4);
}

void DrawUpperArm(const PicturePen& pen, const Body& body, glm::vec2 shoulder, glm::vec2 elbow, ui::Color c) {
  pen.Capsule(shoulder, elbow, body.arm, c);
}

void DrawForearm(const PicturePen& pen, const Body& body, glm::vec2 elbow, glm::vec2 hand, ui::Color sleeve,
                 ui::Color hand_colour) {
  pen.Capsule(elbow, hand, body.arm * 0.84f, sleeve);
  const ui::Color fist = Shade(hand_colour, 0.05f);
  // The fist grows with the arm (3.3 for an arm of 7) and is drawn after the sleeve, whose rounded
  // end it covers.
  const float r = body.arm * 0.40f + 0.5f;
  pen.Ellipse(hand, {r, r}, fist, fist, 8);
}

void DrawArmsHolding(const PicturePen& pen, const Body& body, const Hold& hold, ui::Color sleeve,
                     ui::Color forearm, ui::Color hands) {
  const WeaponShape shape = ShapeOf(hold.weapon);
  const glm::vec2 span = shape.foregrip - shape.grip, aim = hold.toward - hold.grip;
  // The turn that brings the line from grip to foregrip onto the direction of `toward`. Only that
  // direction counts; how far away the point lies does not matter.
  const float angle = std::atan2(aim.y, aim.x) - std::atan2(span.y, span.x);
  const glm::vec2 fore = hold.grip + Turned(span * hold.units, angle);
  // Seen from the front the elbows hang by the body and the forearms come forward to the weapon.
  const glm::vec2 right = body.Shoulder(-1), left = body.Shoulder(1);
  const glm::vec2 right_elbow = right + glm::vec2(-3.2f, 12.5f), left_elbow = left + glm::vec2(3.2f, 12.5f);
  DrawUpperArm(pen, body, right, right_elbow, sleeve);
  DrawUpperArm(pen, body, left, left_elbow, sleeve);
  // The weapon is rotated about its own origin, so the origin is moved back by the scaled and
  // turned grip to make the grip land on hold.grip. With a grip at {10, 6}, 0.5 units and no turn,
  // the origin lies {5, 3} before the hand.
  DrawWeapon(pen.Within(hold.grip - Turned(shape.grip * hold.units, angle), hold.units, angle), hold.weapon,
             WeaponDetail::Silhouette);
  // The forearms follow the weapon so that the hands close over it. They run from fixed elbows to
  // wherever the hands are, without the kArmLength limit that ElbowFor works with.
  DrawForearm(pen, body, right_elbow, hold.grip, forearm, hands);
  DrawForearm(pen, body, left_elbow, fore, forearm, hands);
}

}  // namespace app::desktop::figure
