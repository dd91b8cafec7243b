/*
 * Draws six costumed figures with a shared kit of body parts, one painter for each costume, chosen
 * by DrawCostume from the outfit. A painter gets its proportions from BodyFor and then layers
 * shapes from back to front, with whatever hangs behind the body first and the arms after the
 * clothes. Positions are offsets from the centre line kCx with y growing downwards, and loops over
 * a side of -1 and 1 give the left and right of the picture. Some costumes add detail as the
 * look's armour rises. The painters keep no state, so the order of calls alone decides what covers
 * what.
 */
#include <cmath>
#include <tuple>

#include "app/desktop/draw_util.h"
#include "app/desktop/picture_figure_parts.h"

// The Halloween hunters: each in costume, posed as its costume wants.
namespace app::desktop::figure {
namespace {

constexpr float kCx = kCentre;
constexpr ui::Color kBone{0.92f, 0.89f, 0.80f, 1};
constexpr ui::Color kStraw{0.96f, 0.80f, 0.34f, 1};

// A fan of three blades from one base. The perpendicular n is not normalised, so it is as long as
// the straw itself and the width grows with the length: the base reaches 0.35 of the length to
// either side and the outer tips 0.6. For a straw of length 5 that is 1.75 and 3.
void Straw(const PicturePen& pen, glm::vec2 at, glm::vec2 towards) {
  const glm::vec2 d = towards - at, n{-d.y, d.x};
  for (float k : {-0.6f, 0.0f, 0.6f}) pen.Fill({at - n * 0.35f, at + n * 0.35f, towards + n * k}, kStraw);
}

void Scarecrow(const PicturePen& pen, const FigureLook& look) {
  constexpr ui::Color kPost{0.42f, 0.30f, 0.18f, 1}, kPlaid{0.72f, 0.19f, 0.15f, 1},
      kDenim{0.27f, 0.37f, 0.56f, 1};
  const Body body = BodyFor(look);
  // The post and crossbar come before the body, so they show only where the figure leaves them
  // uncovered.
  pen.Band({kCx, 20}, {kCx, 104}, 3.6f, kPost);
  pen.Band({kCx - 36, 31}, {kCx + 36, 31}, 3, kPost);
  // The colours are matched by position to the fields of Colours, so an entry added or moved here
  // recolours different parts.
  const Colours c{
      kStraw, kPlaid, kPlaid, kPlaid, kDenim, {0.36f, 0.24f, 0.14f, 1}, kStraw, {0.50f, 0.38f, 0.20f, 1},
      kPlaid, kPlaid};
  DrawLegs(pen, body, c, 0);
  pen.Box({kCx + 3, 62}, {kCx + 8.5f, 68}, 0.5f, {0.62f, 0.42f, 0.24f, 1});
  for (float side : {-1.0f, 1.0f}) Straw(pen, {kCx + side * 8, 86}, {kCx + side * 9.5f, 90.5f});
  DrawTorso(pen, body, c);
  // The plaid is dark lines at 0.55 alpha, which lets the shirt show through and darkens the
  // crossings. They go on after the torso and before the arms, so no stripe runs over a sleeve.
  // The upright lines close in towards the waist, from 6 off the centre to 4.8.
  for (float x : {-6.0f, 0.0f, 6.0f})
    pen.Band({kCx + x, 25}, {kCx + x * 0.8f, 51}, 1.1f, {0.30f, 0.05f, 0.06f, 0.55f});
  for (float y : {32.0f, 41.0f})
    pen.Band({kCx - body.waist - 2, y}, {kCx + body.waist + 2, y}, 1.1f, {0.30f, 0.05f, 0.06f, 0.55f});
  pen.Box({kCx - 8, 42}, {kCx - 3, 47}, 0.5f, {0.76f, 0.62f, 0.40f, 1});
  // Arms spread along the crossbar, straw sticking out of the cuffs.
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 shoulder = body.Shoulder(side), hand{kCx + side * 33, 32};
    // The elbow is the midpoint lowered by one unit instead of the bend from ElbowFor, so the arms
    // stay almost straight along the crossbar.
    const glm::vec2 elbow = (shoulder + hand) * 0.5f + glm::vec2(0, 1);
    DrawUpperArm(pen, body, shoulder, elbow, kPlaid);
    // A plain band serves as the forearm, and the straw takes the place of a hand.
    pen.Band(elbow, hand, body.arm * 0.84f, kPlaid);
    Straw(pen, hand, hand + glm::vec2(side * 5, 1.5f));
  }
  DrawCostumeHead(pen, Outfit::Scarecrow);
}

void PumpkinHead(const PicturePen& pen, const FigureLook& look) {
  constexpr ui::Color kCoat{0.27f, 0.16f, 0.32f, 1}, kScarf{0.27f, 0.48f, 0.22f, 1},
      kLeather{0.40f, 0.26f, 0.16f, 1};
  const Body body = BodyFor(look);
  const Colours c{{0.82f, 0.62f, 0.46f, 1}, kCoat,    kCoat,    kCoat,   {0.14f, 0.13f, 0.15f, 1}, kLeather,
                  {0.18f, 0.12f, 0.10f, 1}, kLeather, kLeather, kLeather};
  DrawLegs(pen, body, c, 0);
  DrawTorso(pen, body, c);
  // The coat's skirt is painted over the legs and starts at y 50, flaring from 1 beyond the waist
  // to 5.5 beyond it at the hem.
  pen.Fill({{kCx - body.waist - 1, 50},
            {kCx + body.waist + 1, 50},
            {kCx + body.waist + 5.5f, 76},
            {kCx + 1, 77},
            {kCx - 1, 77},
            {kCx - body.waist - 5.5f, 76}},
           Shade(kCoat, -0.05f), Shade(kCoat, -0.3f));
  pen.Band({kCx, 54}, {kCx, 77}, 0.6f, Shade(kCoat, -0.5f));
  // A bandolier of shells across the chest.
  const glm::vec2 from{kCx - body.shoulders + 4, 25}, to{kCx + body.waist, 50};
  pen.Band(from, to, 2.8f, kLeather);
  for (int i = 1; i <= 5; ++i) {
    // Dividing by 6.5 puts the five shells at about 0.15 to 0.77 of the belt, which leaves its
    // lower end bare.
    const glm::vec2 p = from + (to - from) * (static_cast<float>(i) / 6.5f);
    pen.Box(p - glm::vec2(0.9f, 1.1f), p + glm::vec2(0.9f, 1.1f), 0.3f, {0.80f, 0.16f, 0.12f, 1});
  }
  pen.Box({kCx - 6.6f, 19.5f}, {kCx + 6.6f, 24.5f}, 2.2f, kScarf);
  pen.Fill({{kCx + 2, 23}, {kCx + 6, 23}, {kCx + 7.5f, 36}, {kCx + 4, 36.5f}}, Shade(kScarf, -0.12f));

  // The arms and the shotgun come after the coat, bandolier and scarf, as they are held in front
  // of them.
  DrawArmsHolding(pen, body, {WeaponKind::Shotgun, {kCx - 6, 49}, {kCx + 8, 36}, 0.27f}, kCoat, kCoat,
                  c.hands);
  DrawCostumeHead(pen, Outfit::PumpkinHead);
}

void Mummy(const PicturePen& pen, const FigureLook& look) {
  constexpr ui::Color kWrap{0.86f, 0.82f, 0.70f, 1};
  const ui::Color line = Shade(kWrap, -0.35f);
  const Body body = BodyFor(look);
  const Colours c{
      kWrap, kWrap, kWrap, kWrap, Shade(kWrap, -0.06f), Shade(kWrap, -0.18f), kWrap, Shade(kWrap, -0.2f),
      kWrap, kWrap};
  DrawLegs(pen, body, c, 0);
  for (float side : {-1.0f, 1.0f})
    for (float y : {62.0f, 70.0f, 80.0f})
      pen.Band({kCx + side * 1.5f, y + 1.5f}, {kCx + side * (body.waist + 0.5f), y - 1.5f}, 0.5f, line);
  DrawTorso(pen, body, c);
  // More layers of wrapping the tougher the mummy.
  const int wraps = 3 + static_cast<int>(look.armour * 4);
  for (int i = 0; i < wraps; ++i) {
    // The wraps share 24 units evenly from y 27 and never reach 51; five of them fall at 27, 31.8,
    // 36.6, 41.4 and 46.2. Their half-width shrinks with the torso, from one less than the
    // shoulders at 27 towards one less than the waist at 55. The slant flips with each wrap, which
    // makes the layers look crossed.
    const float y = 27 + 24 * static_cast<float>(i) / static_cast<float>(wraps);
    const float half = body.shoulders - 1 - (body.shoulders - body.waist) * (y - 27) / 28;
    pen.Band({kCx - half, y + (i % 2 ? 1.5f : -1.5f)}, {kCx + half, y + (i % 2 ? -1.5f : 1.5f)}, 0.55f, line);
  }
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 shoulder = body.Shoulder(side), hand{kCx + side * (body.shoulders + 3), 55};
    const glm::vec2 elbow = ElbowFor(shoulder, hand, side);
    DrawUpperArm(pen, body, shoulder, elbow, kWrap);
    DrawForearm(pen, body, elbow, hand, kWrap, kWrap);
    pen.Band(elbow + glm::vec2(-2, -1.5f), elbow + glm::vec2(2, 1.5f), 0.5f, line);
    // A loose end of wrapping that hangs from the hand, starting just below its centre so that the
    // two join.
    pen.Fill({hand + glm::vec2(-1, 1), hand + glm::vec2(1.2f, 1), hand + glm::vec2(side * 2, 9),
              hand + glm::vec2(side * 0.5f, 9.5f)},
             Shade(kWrap, -0.1f));
  }
  DrawCostumeHead(pen, Outfit::Mummy);
}

void Werewolf(const PicturePen& pen, const FigureLook& look) {
  constexpr ui::Color kFur{0.42f, 0.34f, 0.28f, 1}, kBelly{0.60f, 0.50f, 0.40f, 1},
      kRags{0.26f, 0.24f, 0.36f, 1};
  const Body body = BodyFor(look);
  // Bare furry legs and paws under torn trousers.
  const Colours legs{kFur, kFur, kFur, kFur, kFur, kFur, kFur, kFur, kFur, kFur};
  DrawLegs(pen, body, legs, 0);
  for (float side : {-1.0f, 1.0f}) {
    // Mirrors an offset from the centre line to the current side, so one list of points serves
    // both legs.
    const auto x = [side](float dx) { return kCx + side * dx; };
    // The trousers go over the finished furry legs. The points run from the outer waist to the
    // inner leg and back outwards along the hem, whose heights between 72 and 77 make the torn
    // edge.
    pen.Fill({{x(body.waist - 0.3f), 53},
              {x(0.6f), 53},
              {x(2), 72},
              {x(3.5f), 76},
              {x(5.5f), 73},
              {x(7.5f), 77},
              {x(9.5f), 73},
              {x(body.waist + 1.3f), 75}},
             kRags, Shade(kRags, -0.2f));
    for (float claw : {4.0f, 8.0f, 12.0f})
      pen.Fill({{x(claw - 1), 94}, {x(claw + 1), 94}, {x(claw + side * 0.5f), 97}}, kBone);
  }
  // This second set serves the torso alone; the legs were already painted with fur throughout.
  const Colours c{kFur, kFur, kFur, kFur, kRags, kFur, kFur, {0.20f, 0.16f, 0.12f, 1}, kFur, kFur};
  DrawTorso(pen, body, c);
  pen.Ellipse({kCx, 40}, {body.waist * 0.85f, 10}, Shade(kBelly, 0.05f), Shade(kBelly, -0.1f));
  pen.Band({kCx, 30}, {kCx, 38}, 0.5f, Shade(kFur, -0.35f));
  // Arms raised, claws out.
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec2 shoulder = body.Shoulder(side), hand{kCx + side * (body.shoulders + 10), 20};
    const glm::vec2 elbow = ElbowFor(shoulder, hand, side);
    DrawUpperArm(pen, body, shoulder, elbow, kFur);
    pen.Fill({elbow + glm::vec2(side * 2, 1), elbow + glm::vec2(side * 5.5f, 3),
              elbow + glm::vec2(side * 1, 3.5f)},
             Shade(kFur, -0.2f));
    DrawForearm(pen, body, elbow, hand, kFur, kFur);
    // From armour 0.55 up, each arm gets a leather cuff 0.6 of the way from elbow to hand, over
    // the forearm.
    if (look.armour >= 0.55f) {
      const glm::vec2 cuff = elbow + (hand - elbow) * 0.6f;
      pen.Band(cuff + glm::vec2(-2.8f, 0.6f), cuff + glm::vec2(2.8f, -0.6f), 2.2f, {0.30f, 0.20f, 0.14f, 1});
    }
    for (float k : {-0.8f, 0.0f, 0.8f}) {
      // A unit vector that points upwards for all three claws, with neighbours 0.48 radians apart.
      // With n across it, each claw is a triangle one unit wide at its base, running from 2.5 to
      // 6.5 units from the middle of the hand.
      const glm::vec2 dir{side * std::sin(k * 0.6f + side * 0.5f), -std::cos(k * 0.6f + side * 0.5f)};
      const glm::vec2 base = hand + dir * 2.5f, n{-dir.y, dir.x};
      pen.Fill({base - n * 0.5f, base + n * 0.5f, base + dir * 4.0f}, kBone);
    }
  }
  DrawCostumeHead(pen, Outfit::Werewolf);
}

void Vampire(const PicturePen& pen, const FigureLook& look) {
  constexpr ui::Color kCape{0.07f, 0.05f, 0.08f, 1}, kLining{0.64f, 0.06f, 0.11f, 1},
      kSuit{0.10f, 0.09f, 0.12f, 1}, kPale{0.88f, 0.88f, 0.92f, 1}, kGold{0.95f, 0.76f, 0.30f, 1};
  const Body body = BodyFor(look);
  const float sw = body.shoulders;
  // The cape hangs behind everything, so it comes before the legs. The red lining is the same
  // shape drawn slightly smaller on top, which leaves a dark rim of 2.5 at the widest point and 3
  // at the hem.
  pen.Fill({{kCx - sw + 2, 23},
            {kCx - sw - 13.5f, 58},
            {kCx - sw - 10, 99},
            {kCx + sw + 10, 99},
            {kCx + sw + 13.5f, 58},
            {kCx + sw - 2, 23}},
           kCape);
  pen.Fill({{kCx - sw + 3, 27},
            {kCx - sw - 11, 58},
            {kCx - sw - 7, 96},
            {kCx + sw + 7, 96},
            {kCx + sw + 11, 58},
            {kCx + sw - 3, 27}},
           Shade(kLining, 0.1f), Shade(kLining, -0.35f));
  const Colours c{kPale, kSuit, kSuit, kSuit, kSuit, {0.04f, 0.04f, 0.05f, 1}, kPale, kSuit, kSuit, kSuit};
  DrawLegs(pen, body, c, 0);
  DrawTorso(pen, body, c);
  // The front is built up in layers: waistcoat, white shirt triangle, brooch, and then the lapels,
  // which cover the waistcoat's sides.
  pen.Fill({{kCx - 6, 23.5f}, {kCx + 6, 23.5f}, {kCx + body.waist - 0.5f, 51}, {kCx - body.waist + 0.5f, 51}},
           {0.42f, 0.05f, 0.08f, 1});
  pen.Fill({{kCx - 3.6f, 22.5f}, {kCx + 3.6f, 22.5f}, {kCx, 36}}, ui::kWhite);
  pen.Circle({kCx, 25.5f}, 1.2f, kLining);
  for (float side : {-1.0f, 1.0f})
    pen.Fill({{kCx + side * (sw - 3.5f), 23.4f},
              {kCx + side * 4, 23.2f},
              {kCx + side * (body.waist - 1), 46},
              {kCx + side * (body.waist + 1), 51},
              {kCx + side * (sw - 1), 30}},
             Shade(kSuit, 0.12f), kSuit);
  // From armour 0.7 up, a gold chain, medallion and shoulder pieces are added. They come before
  // the arms, so a sleeve may overlap the shoulder pieces.
  if (look.armour >= 0.7f) {
    pen.Stroke({{kCx - body.waist + 1, 30}, {kCx, 34}, {kCx + body.waist - 1, 30}}, 0.6f, kGold);
    pen.Circle({kCx, 34.2f}, 1.4f, kGold);
    for (float side : {-1.0f, 1.0f}) pen.Ellipse({kCx + side * (sw - 2), 25.2f}, {4, 1.8f}, kGold);
  }
  // Arms out and down, holding the cape open.
  for (float side : {-1.0f, 1.0f}) {
    // The hands lie 12 beyond the shoulders at y 57, between the edge of the lining (11) and the
    // edge of the cape (13.5 at y 58), so they seem to grip the rim. Moving the cape means moving
    // them too.
    const glm::vec2 shoulder = body.Shoulder(side), hand{kCx + side * (sw + 12), 57};
    const glm::vec2 elbow = ElbowFor(shoulder, hand, side);
    DrawUpperArm(pen, body, shoulder, elbow, kSuit);
    DrawForearm(pen, body, elbow, hand, kSuit, kPale);
  }
  DrawCostumeHead(pen, Outfit::Vampire);
}

void Reaper(const PicturePen& pen, const FigureLook& look) {
  constexpr ui::Color kRobe{0.12f, 0.11f, 0.14f, 1}, kStaff{0.36f, 0.25f, 0.16f, 1},
      kBlade{0.76f, 0.79f, 0.83f, 1};
  const Body body = BodyFor(look);
  const float sw = body.shoulders;
  pen.Ellipse({kCx, 96}, {22, 2.6f}, {0, 0, 0, 0.3f});
  // The robe stands in for both legs and torso, so neither DrawLegs nor DrawTorso is called and
  // the body supplies only widths and shoulders. The uneven heights from 92 to 97 along the bottom
  // make the ragged hem.
  pen.Fill({{kCx - sw + 1, 24},
            {kCx + sw - 1, 24},
            {kCx + sw + 2, 40},
            {kCx + sw + 8, 96},
            {kCx + 6, 92},
            {kCx + 2, 97},
            {kCx - 3, 92.5f},
            {kCx - 8, 96.5f},
            {kCx - sw - 8, 95},
            {kCx - sw - 2, 40}},
           Shade(kRobe, 0.1f), Shade(kRobe, -0.5f));
  for (float x : {-5.0f, 4.0f}) pen.Band({kCx + x * 0.4f, 56}, {kCx + x, 92}, 0.6f, Shade(kRobe, -0.6f));
  pen.Band({kCx - body.waist, 51}, {kCx + body.waist, 51}, 1.6f, {0.55f, 0.48f, 0.36f, 1});
  pen.Band({kCx + 2, 51}, {kCx + 3.2f, 62}, 1.1f, {0.55f, 0.48f, 0.36f, 1});
  // From armour 0.7 up, bone plates sit on the shoulders, each scored with three dark grooves that
  // spread slightly downwards.
  if (look.armour >= 0.7f)
    for (float side : {-1.0f, 1.0f}) {
      pen.Ellipse({kCx + side * (sw - 2), 26}, {5.4f, 3.8f}, kBone, Shade(kBone, -0.25f));
      for (float k : {-2.0f, 0.0f, 2.0f})
        pen.Band({kCx + side * (sw - 2) + k, 23.5f}, {kCx + side * (sw - 2) + k * 1.2f, 28.5f}, 0.4f,
                 Shade(kBone, -0.5f));
    }
  // The scythe in the left hand, the right arm hanging in its wide sleeve.
  const glm::vec2 right = body.Shoulder(-1), left = body.Shoulder(1);
  // The hanging hand moves with the shoulder width, but the holding hand is fixed because the
  // staff is: at y 42 the staff passes x kCx + 17.6, one unit from the hand's centre.
  const glm::vec2 hanging{kCx - sw - 3, 58}, holding{kCx + 16.6f, 42};
  for (const auto& [shoulder, hand, side] :
       {std::tuple{right, hanging, -1.0f}, std::tuple{left, holding, 1.0f}}) {
    const glm::vec2 elbow = ElbowFor(shoulder, hand, side);
    DrawUpperArm(pen, body, shoulder, elbow, kRobe);
    pen.Band(elbow, hand, body.arm * 1.1f, kRobe);
    // Fills the corner where the two bands of the arm meet; 0.55 is half of the forearm's 1.1.
    pen.Circle(elbow, body.arm * 0.55f, kRobe);
  }
  DrawCostumeHead(pen, Outfit::Reaper);
  // The scythe follows the head so that its blade passes in front of the hood, and the hands
  // follow the scythe so that the bony fingers close over the staff.
  pen.Band({kCx + 19, 2}, {kCx + 15.5f, 101}, 2.2f, kStaff);
  pen.Fill({{kCx + 19.5f, 2.5f},
            {kCx + 11, -0.2f},
            {kCx + 1, 0.6f},
            {kCx - 8, 4},
            {kCx - 16, 11},
            {kCx - 7, 6.4f},
            {kCx + 2, 4.2f},
            {kCx + 11, 4.4f},
            {kCx + 19, 7}},
           Shade(kBlade, 0.2f), Shade(kBlade, -0.25f));
  for (const glm::vec2 hand : {hanging, holding}) {
    pen.Circle(hand, 2.2f, kBone);
    pen.Band(hand, hand + glm::vec2(0, 3.5f), 0.8f, kBone);
  }
}

}  // namespace

// Outfits without a case here draw nothing and give no sign of it, so a new costume needs both a
// painter and a case.
void DrawCostume(const PicturePen& pen, const FigureLook& look) {
  switch (look.outfit) {
    case Outfit::Scarecrow:
      return Scarecrow(pen, look);
    case Outfit::PumpkinHead:
      return PumpkinHead(pen, look);
    case Outfit::Mummy:
      return Mummy(pen, look);
    case Outfit::Werewolf:
      return Werewolf(pen, look);
    case Outfit::Vampire:
      return Vampire(pen, look);
    case Outfit::Reaper:
      return Reaper(pen, look);
    default:
      return;
  }
}

}  // namespace app::desktop::figure
