/*
 * Draws side views of weapons as layers of flat shapes at fixed coordinates, through a PicturePen.
 * DrawWeapon picks the function for the kind and turns the detail level into `full`, which lets
 * the small parts through; the shapes outside that test make up the silhouette. Later shapes cover
 * earlier ones, so the order of calls in each function is the order of the layers. ShapeOf gives
 * the frame and the hand positions in the same units, so moving a grip or lengthening a barrel
 * means changing its numbers there as well.
 */
#include "app/desktop/picture_weapon.h"

#include "app/desktop/draw_util.h"

namespace app::desktop {
namespace {

// Base colours, shifted with Shade where neighbouring parts need to differ; the pen's tint is
// multiplied in later.
constexpr ui::Color kSteel{0.25f, 0.26f, 0.29f, 1};
constexpr ui::Color kBlued{0.15f, 0.16f, 0.19f, 1};
constexpr ui::Color kPolymer{0.11f, 0.11f, 0.12f, 1};
constexpr ui::Color kWood{0.58f, 0.33f, 0.16f, 1};
constexpr ui::Color kTan{0.70f, 0.58f, 0.40f, 1};
constexpr ui::Color kOlive{0.34f, 0.39f, 0.25f, 1};
// Nearly black, and drawn without the Part gradient so that it reads as an opening rather than a
// surface.
constexpr ui::Color kHole{0.03f, 0.03f, 0.04f, 1};

// A part lit from above: lighter along its top edge.
void Part(const PicturePen& pen, glm::vec2 min, glm::vec2 max, float round, ui::Color c) {
  // The gradient spans the part's own height, so a thin barrel shows the same range from light to
  // dark as a deep receiver.
  pen.Box(min, max, round, Shade(c, 0.22f), Shade(c, -0.18f));
}
// For outlines that are not boxes. The points may be concave and go round either way, but the
// edges must not cross.
void Part(const PicturePen& pen, std::initializer_list<glm::vec2> points, ui::Color c) {
  pen.Fill(points, Shade(c, 0.18f), Shade(c, -0.2f));
}

// `at` is the upper left end of an open path that drops, runs along the bottom and comes back up.
// For the pistol, at y = 31 and size 1.1, the bottom lies at 31 + 9.5 * 1.1 = 41.45. The short
// slanted band inside it is the trigger.
void TriggerGuard(const PicturePen& pen, glm::vec2 at, float size, ui::Color c) {
  pen.Stroke({at, at + glm::vec2(1, 7) * size, at + glm::vec2(4, 9.5f) * size,
              at + glm::vec2(12, 9.5f) * size, at + glm::vec2(14, 0)},
             2.2f * size, c);
  pen.Band(at + glm::vec2(6.5f, 1) * size, at + glm::vec2(5.5f, 6.5f) * size, 1.6f * size, c);
}

void Pistol(const PicturePen& pen, bool full) {
  Part(pen, {{22, 30}, {47, 30}, {42, 61}, {38, 64}, {18, 64}, {14, 60}}, kPolymer);
  if (full)
    for (float y : {42.0f, 48.0f, 54.0f})
      pen.Band({20 + (54 - y) * 0.1f, y}, {40 + (54 - y) * 0.12f, y}, 1, kSteel);
  Part(pen, {{18, 26}, {90, 26}, {90, 31}, {60, 33}, {24, 33}}, kPolymer);
  if (full) TriggerGuard(pen, {48, 31}, 1.1f, kPolymer);
  // Reaches down to 27 while the frame begins at 26, so the overlap leaves no seam. The grooves,
  // port and sights come after it because they lie on top.
  Part(pen, {14, 12}, {94, 27}, 2, kSteel);
  if (full)
    for (float x : {20.0f, 23.5f, 27.0f}) pen.Band({x, 14}, {x, 25}, 1.2f, Shade(kSteel, -0.4f));
  if (full) pen.Box({56, 14.5f}, {71, 19.5f}, 1, kHole);
  if (full) pen.Box({86.5f, 9}, {90.5f, 12.5f}, 0.5f, kSteel);
  if (full) pen.Box({16, 8.5f}, {23, 12.5f}, 0.5f, kSteel);
  if (full) pen.Box({93, 18}, {96, 24}, 0.8f, kHole);
}

void Shotgun(const PicturePen& pen, bool full) {
  // The wood runs on to x = 62 and the receiver, drawn next, starts at 58 and covers its end.
  Part(pen, {{2, 20}, {44, 22}, {62, 24}, {62, 36}, {48, 38}, {30, 44}, {6, 50}, {2, 50}}, kWood);
  if (full) pen.Box({0, 18}, {5, 51}, 1.5f, kPolymer);
  Part(pen, {58, 18}, {112, 36}, 2, kBlued);
  if (full) pen.Box({80, 21}, {97, 27}, 1, kHole);
  if (full) TriggerGuard(pen, {70, 35}, 1.2f, kBlued);
  Part(pen, {108, 18}, {226, 24.5f}, 1, kBlued);
  if (full) Part(pen, {108, 25}, {200, 30.5f}, 1, Shade(kBlued, -0.2f));
  // Drawn after the barrel and the tube below it, since it wraps both. The shotgun's foregrip
  // point in ShapeOf, (152, 28), lies on this part.
  Part(pen, {128, 22}, {178, 35}, 3, kWood);
  if (full)
    for (float x : {136.0f, 144.0f, 152.0f, 160.0f, 168.0f})
      pen.Band({x, 24}, {x, 33}, 1.3f, Shade(kWood, -0.4f));
  if (full) pen.Circle({222, 16.8f}, 1.5f, Shade(kSteel, 0.5f));
}

void Smg(const PicturePen& pen, bool full) {
  // Two thin rods make the skeleton stock; their front ends vanish under the body, which starts at
  // x = 40.
  pen.Band({8, 22}, {44, 22}, 2.6f, kSteel);
  pen.Band({8, 34}, {44, 34}, 2.6f, kSteel);
  if (full) Part(pen, {3, 17}, {11, 40}, 2, kPolymer);
  Part(pen, {{74, 31}, {86, 31}, {90, 47}, {97, 63}, {85, 67}, {79, 49}}, kPolymer);
  Part(pen, {{48, 30}, {62, 30}, {60, 52}, {50, 55}, {45, 52}}, kPolymer);
  if (full) TriggerGuard(pen, {61, 31}, 0.9f, kPolymer);
  // Comes after the magazine and grip, whose tops at 30 and 31 are hidden behind its lower edge at
  // 32.
  Part(pen, {40, 15}, {120, 32}, 3, kPolymer);
  if (full) Part(pen, {98, 11}, {142, 18.5f}, 2.5f, kPolymer);
  if (full) Part(pen, {45, 9}, {57, 16}, 2, kSteel);
  if (full) Part(pen, {131, 5}, {141, 13}, 2.5f, kSteel);
  // Slightly shifted from the body's colour; in the same shade the two would merge into one block.
  Part(pen, {112, 19}, {148, 34}, 4, Shade(kPolymer, 0.12f));
  if (full)
    for (float x : {120.0f, 128.0f, 136.0f}) pen.Band({x, 22}, {x, 31}, 1.6f, kPolymer);
  Part(pen, {146, 21}, {166, 27}, 1, kBlued);
  if (full) pen.Box({157, 19.5f}, {166, 28.5f}, 1.5f, kSteel);
  if (full) pen.Box({64, 18}, {80, 23}, 1, kHole);
}

void AssaultRifle(const PicturePen& pen, bool full) {
  Part(pen, {{2, 22}, {8, 20}, {58, 24}, {58, 34}, {10, 45}, {2, 45}}, kWood);
  if (full) pen.Box({0, 19.5f}, {4, 46}, 1.2f, kPolymer);
  // The curved magazine is concave: its front edge bends inward at (119, 44) and (124, 56), which
  // a fill for convex shapes only would get wrong.
  Part(pen, {{99, 33}, {116, 33}, {119, 44}, {124, 56}, {130, 67}, {113, 74}, {105, 60}, {101, 46}},
       Shade(kWood, -0.45f));
  Part(pen, {{72, 33}, {85, 33}, {81, 55}, {70, 55}, {68, 51}}, Shade(kWood, -0.4f));
  if (full) TriggerGuard(pen, {85, 33}, 0.95f, kSteel);
  // Covers the tops of the magazine, grip and trigger guard, which all start at y = 33, one unit
  // above its lower edge.
  Part(pen, {56, 20}, {129, 34}, 1.5f, kSteel);
  if (full) Part(pen, {62, 15.5f}, {124, 21.5f}, 3, kSteel);
  if (full) pen.Box({94, 24}, {112, 29}, 1, kHole);
  if (full) Part(pen, {123, 14.5f}, {132, 22}, 1, kSteel);
  Part(pen, {128, 14.5f}, {167, 21}, 2.5f, Shade(kWood, -0.15f));
  Part(pen, {128, 22}, {171, 34.5f}, 3, kWood);
  if (full) Part(pen, {165, 14.5f}, {173, 25}, 1, kSteel);
  Part(pen, {170, 22.5f}, {212, 27}, 1, kBlued);
  // Tapers from 7 units at the barrel to 4 at the tip. The points go counter-clockwise, which Fill
  // turns round.
  if (full) Part(pen, {{200, 23}, {207, 23}, {205.5f, 11}, {201.5f, 11}}, kBlued);
  if (full) pen.Box({208, 21}, {217, 28.5f}, 1.5f, kSteel);
}

void Carbine(const PicturePen& pen, bool full) {
  Part(pen, {{2, 18}, {40, 20}, {43, 26}, {40, 34}, {20, 43}, {2, 45}}, kTan);
  if (full) pen.Band({40, 24}, {64, 24}, 7, kPolymer);
  Part(pen, {{92, 35}, {108, 35}, {110, 50}, {113, 64}, {98, 67}, {95, 50}}, kPolymer);
  Part(pen, {{69, 35}, {82, 35}, {79, 57}, {69, 58}, {66, 54}}, kPolymer);
  if (full) TriggerGuard(pen, {82, 35}, 0.8f, kPolymer);
  Part(pen, {60, 24}, {120, 37}, 1.5f, kPolymer);
  // Overlaps the lower half between y = 24 and 26 and uses another shade, so the joint shows as a
  // line.
  Part(pen, {60, 16}, {123, 26}, 1, Shade(kPolymer, 0.1f));
  if (full) pen.Box({62, 12}, {121, 16.5f}, 0.5f, kPolymer);
  // Nine teeth, 3 wide with gaps of 3, from x = 66 to the last one at 114 to 117. They start above
  // the rail and sink half a unit into it.
  if (full)
    for (float x = 66; x < 120; x += 6) pen.Box({x, 11}, {x + 3, 12.5f}, 0, kSteel);
  if (full) Part(pen, {64, 6}, {73, 12}, 1, kPolymer);
  if (full) pen.Box({96, 19}, {114, 23.5f}, 1, kHole);
  Part(pen, {120, 15}, {173, 33}, 2.5f, kTan);
  if (full)
    for (float x : {130.0f, 144.0f, 158.0f}) pen.Box({x, 20}, {x + 8, 28}, 2, Shade(kTan, -0.35f));
  // Stands behind the barrel, which is drawn next and passes across it.
  if (full) Part(pen, {{172, 33}, {181, 33}, {179, 10}, {175, 10}}, kPolymer);
  Part(pen, {172, 22}, {206, 26.5f}, 1, kBlued);
  if (full) pen.Box({204, 20.5f}, {215, 27.5f}, 1.2f, kPolymer);
}

void Sniper(const PicturePen& pen, bool full) {
  // Butt, grip and the wood around them are one concave outline, so no seams appear between them.
  Part(pen,
       {{2, 18},
        {12, 16},
        {44, 24},
        {92, 24},
        {96, 38},
        {80, 40},
        {70, 57},
        {58, 57},
        {56, 42},
        {44, 44},
        {10, 56},
        {2, 56}},
       kOlive);
  if (full) pen.Box({0, 15.5f}, {4, 57.5f}, 1.2f, kPolymer);
  Part(pen, {{96, 33}, {190, 33}, {190, 38}, {98, 41}}, kOlive);
  if (full) TriggerGuard(pen, {77, 39}, 0.85f, kPolymer);
  Part(pen, {90, 22}, {152, 35}, 2, kPolymer);
  // The barrel narrows from 9.5 units at the receiver to 4 at the muzzle, and begins 2 units
  // inside the receiver.
  Part(pen, {{150, 24}, {262, 26}, {262, 30}, {150, 33.5f}}, kBlued);
  if (full) pen.Box({254, 23.5f}, {267, 32.5f}, 1.5f, kPolymer);
  if (full) Part(pen, {120, 34}, {134, 44}, 1, kPolymer);
  if (full) pen.Band({112, 34}, {117, 42}, 2.2f, kSteel);
  if (full) pen.Circle({117.5f, 43}, 2.8f, kSteel);
  // The two mounts reach from y = 13 to 23, into both the scope above and the receiver below; the
  // scope is drawn afterwards and covers their tops.
  if (full) pen.Box({112, 13}, {119, 23}, 1, kPolymer);
  if (full) pen.Box({146, 13}, {153, 23}, 1, kPolymer);
  Part(pen, {100, 8}, {168, 14.5f}, 3, kPolymer);
  if (full) Part(pen, {92, 5.5f}, {108, 16.5f}, 3, kPolymer);
  Part(pen, {155, 4}, {178, 18}, 3.5f, kPolymer);
  if (full) pen.Box({124, 2.5f}, {133, 8.5f}, 1, kSteel);
  // Centred half a unit inside the scope's front edge at x = 178, so the glass bulges out a
  // little.
  if (full) pen.Ellipse({177.5f, 11}, {1.4f, 5}, {0.35f, 0.55f, 0.85f, 1});
  // One leg to each side of x = 188, with feet centred at 176 and 200. A silhouette leaves on the
  // first turn and gets no legs.
  for (float side : {-1.0f, 1.0f}) {
    if (!full) break;
    pen.Band({188, 39}, {188 + side * 12, 70}, 2.6f, kSteel);
    pen.Box({188 + side * 12 - 3, 69}, {188 + side * 12 + 3, 72}, 1, kPolymer);
  }
}

void MachineGun(const PicturePen& pen, bool full) {
  Part(pen, {{2, 20}, {50, 22}, {50, 38}, {6, 47}, {2, 47}}, kPolymer);
  if (full) pen.Box({0, 18.5f}, {4, 48}, 1.2f, Shade(kPolymer, 0.15f));
  // The ammunition box goes in before the receiver, whose lower edge at 38 covers the box's top at
  // 37.
  Part(pen, {74, 37}, {112, 66}, 2, kOlive);
  if (full) pen.Band({75, 44}, {111, 44}, 1.1f, Shade(kOlive, -0.4f));
  if (full) pen.Box({89, 50}, {97, 55}, 1, Shade(kOlive, -0.45f));
  Part(pen, {{56, 37}, {68, 37}, {66, 58}, {56, 59}, {53, 55}}, kPolymer);
  if (full) TriggerGuard(pen, {68, 37}, 0.8f, kSteel);
  Part(pen, {48, 16}, {136, 38}, 2, kSteel);
  if (full) Part(pen, {70, 9.5f}, {128, 17}, 2, Shade(kSteel, 0.1f));
  if (full) pen.Stroke({{142, 16}, {146, 5}, {164, 5}, {168, 16}}, 2.6f, kPolymer);
  Part(pen, {134, 17}, {198, 31}, 2, kBlued);
  // The holes need the shroud beneath them, so they follow it.
  if (full)
    for (float x : {144.0f, 156.0f, 168.0f, 180.0f}) pen.Circle({x, 24}, 2.6f, kHole);
  if (full) Part(pen, {134, 31}, {192, 35.5f}, 1, kSteel);
  Part(pen, {196, 21}, {238, 27}, 1, kBlued);
  if (full) pen.Box({233, 19}, {246, 29}, 1.5f, kPolymer);
  if (full) Part(pen, {{226, 21}, {231, 21}, {230, 12}, {227, 12}}, kBlued);
  // Feet centred at x = 177 and 205 end at y = 82, the lowest point of the drawing and the reason
  // the frame is 84 high.
  for (float side : {-1.0f, 1.0f}) {
    if (!full) break;
    pen.Band({191, 35}, {191 + side * 14, 80}, 3, kSteel);
    pen.Box({191 + side * 14 - 3.5f, 79}, {191 + side * 14 + 3.5f, 82}, 1, kPolymer);
  }
}

void Rifle(const PicturePen& pen, bool full) {
  // Stock, grip and fore-end in one piece; the receiver and barrel are laid over its upper edge.
  Part(pen,
       {{2, 18},
        {10, 16},
        {70, 24},
        {150, 24},
        {150, 32},
        {90, 34},
        {76, 38},
        {66, 50},
        {56, 50},
        {56, 38},
        {12, 46},
        {2, 46}},
       kWood);
  if (full) pen.Box({0, 15.5f}, {4, 47}, 1.2f, kPolymer);
  if (full) TriggerGuard(pen, {74, 33}, 0.85f, kSteel);
  Part(pen, {70, 19}, {120, 28}, 2, kBlued);
  if (full) pen.Band({96, 28}, {100, 36}, 2, kSteel);
  if (full) pen.Circle({100, 37}, 2.6f, kSteel);
  Part(pen, {{118, 20}, {232, 21.5f}, {232, 25.5f}, {118, 26.5f}}, kBlued);
  if (full) Part(pen, {{226, 21.5f}, {230, 21.5f}, {229, 15}, {227, 15}}, kBlued);
}

}  // namespace

// The frame is the same for both detail levels, so a silhouette keeps the scale and hand positions
// of the full drawing even where it leaves out the outermost parts.
WeaponShape ShapeOf(WeaponKind kind) {
  switch (kind) {
    case WeaponKind::Pistol:
      // Both hands share one point, as a pistol has a single grip.
      return {{100, 66}, {32, 45}, {32, 45}};
    case WeaponKind::Shotgun:
      return {{228, 54}, {58, 34}, {152, 28}};
    case WeaponKind::Smg:
      return {{168, 70}, {54, 40}, {130, 27}};
    case WeaponKind::AssaultRifle:
      return {{218, 76}, {76, 42}, {150, 29}};
    case WeaponKind::Carbine:
      return {{216, 70}, {74, 45}, {146, 25}};
    case WeaponKind::Sniper:
      return {{268, 74}, {64, 48}, {170, 36}};
    case WeaponKind::MachineGun:
      return {{246, 84}, {61, 47}, {160, 27}};
    case WeaponKind::Rifle:
      // The rifle's shape is returned after the switch, which also gives a value outside the
      // listed kinds a usable frame.
      break;
  }
  return {{234, 52}, {62, 42}, {140, 28}};
}

void DrawWeapon(const PicturePen& pen, WeaponKind kind, WeaponDetail detail) {
  // The detail level is decided once here, so the drawing functions test only a bool.
  const bool full = detail == WeaponDetail::Full;
  switch (kind) {
    case WeaponKind::Pistol:
      return Pistol(pen, full);
    case WeaponKind::Shotgun:
      return Shotgun(pen, full);
    case WeaponKind::Smg:
      return Smg(pen, full);
    case WeaponKind::AssaultRifle:
      return AssaultRifle(pen, full);
    case WeaponKind::Carbine:
      return Carbine(pen, full);
    case WeaponKind::Sniper:
      return Sniper(pen, full);
    case WeaponKind::MachineGun:
      return MachineGun(pen, full);
    case WeaponKind::Rifle:
      return Rifle(pen, full);
  }
}

}  // namespace app::desktop
