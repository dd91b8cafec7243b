/*
 * Draws the characters of the app as vector pictures through a PicturePen. DrawFigurePicture
 * builds a pen for the target rectangle, choosing between the whole figure and a clipped bust, and
 * hands it to DrawFigure, which sends costumes to figure::DrawCostume and the rest to DrawSoldier.
 * A soldier is data first: StyleOf turns the outfit into colours, headgear and a hold, and
 * DrawSoldier passes these to the shared part functions. Nothing is kept between calls. Later
 * shapes paint over earlier ones, so the order of the drawing calls decides what is in front.
 */
#include "app/desktop/picture_figure.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>
#include <glm/vec3.hpp>

#include "app/desktop/draw_util.h"
#include "app/desktop/picture_figure_parts.h"
#include "app/desktop/picture_icons.h"

namespace app::desktop {
namespace {

using figure::Colours;
using figure::Headgear;
constexpr float kCx = figure::kCentre;

// A soldier of the normal campaign: uniform, headgear, what he carries and how he holds it.
struct SoldierStyle {
  Colours colours;
  Headgear gear;
  // DrawHeadgear receives both, but the patrol cap and the plain helmet ignore the accent. On the
  // others it colours a detail: the beret's badge, the lenses, the visor or a patch on the boonie.
  ui::Color gear_colour, gear_accent;
  figure::Hold hold;
  // DrawSoldier tests only the alpha, so a colour with zero alpha means no blotches.
  ui::Color camo = ui::kClear;  // blotches over the uniform
  // These extras and camo have defaults, so StyleOf can leave them out of its braces and set just
  // the ones an outfit needs.
  bool bedroll = false, face_paint = false, scarf = false, strobe = false;
};

constexpr ui::Color kSkinLight{0.90f, 0.72f, 0.58f, 1}, kSkinMid{0.76f, 0.55f, 0.40f, 1},
    kSkinDark{0.50f, 0.34f, 0.24f, 1};
// Port arms: the weapon across the chest, up towards the left shoulder.
constexpr glm::vec2 kPortArms{kCx + 8, 36};
constexpr ui::Color kGlove{0.16f, 0.15f, 0.14f, 1}, kBoot{0.17f, 0.13f, 0.10f, 1};

// The braces fill SoldierStyle and the nested Colours by position, so reordering the members of
// either struct would recolour every outfit here without a compile error.
SoldierStyle StyleOf(Outfit outfit) {
  switch (outfit) {
    case Outfit::Recruit: {
      constexpr ui::Color olive{0.43f, 0.46f, 0.29f, 1};
      // The fourth and seventh colours repeat the skin, where the Ranger has green cloth and
      // kGlove.
      return {{kSkinLight,
               olive,
               olive,
               kSkinLight,
               Shade(olive, -0.12f),
               kBoot,
               kSkinLight,
               {0.30f, 0.26f, 0.18f, 1},
               olive,
               olive},
              Headgear::PatrolCap,
              Shade(olive, 0.05f),
              olive,
              figure::Hold{WeaponKind::Rifle, {kCx - 6, 49}, kPortArms, 0.27f}};
    }
    case Outfit::Ranger: {
      constexpr ui::Color green{0.31f, 0.41f, 0.25f, 1};
      SoldierStyle s{{kSkinMid,
                      green,
                      green,
                      green,
                      Shade(green, -0.08f),
                      kBoot,
                      kGlove,
                      {0.22f, 0.20f, 0.15f, 1},
                      {0.55f, 0.50f, 0.34f, 1},
                      {0.45f, 0.42f, 0.30f, 1}},
                     Headgear::Boonie,
                     green,
                     {0.42f, 0.33f, 0.20f, 1},
                     figure::Hold{WeaponKind::AssaultRifle, {kCx - 6, 49}, kPortArms, 0.27f}};
      // The same brown as the hat's accent, so the patch on the boonie matches the uniform. At 0.9
      // alpha a little of the green shows through.
      s.camo = {0.42f, 0.33f, 0.20f, 0.9f};
      s.bedroll = true;
      return s;
    }
    case Outfit::Commando: {
      constexpr ui::Color black{0.14f, 0.15f, 0.17f, 1};
      SoldierStyle s{{kSkinDark,
                      black,
                      black,
                      black,
                      black,
                      {0.09f, 0.09f, 0.10f, 1},
                      kGlove,
                      {0.10f, 0.10f, 0.11f, 1},
                      {0.26f, 0.27f, 0.29f, 1},
                      {0.22f, 0.23f, 0.25f, 1}},
                     Headgear::Beret,
                     {0.58f, 0.11f, 0.15f, 1},
                     {0.96f, 0.78f, 0.30f, 1},
                     figure::Hold{WeaponKind::Smg, {kCx - 6, 49}, kPortArms, 0.3f}};
      s.face_paint = true;
      return s;
    }
    case Outfit::Marksman: {
      constexpr ui::Color tan{0.70f, 0.60f, 0.43f, 1};
      SoldierStyle s{{kSkinLight,
                      tan,
                      tan,
                      tan,
                      Shade(tan, -0.1f),
                      {0.40f, 0.30f, 0.20f, 1},
                      {0.45f, 0.38f, 0.28f, 1},
                      {0.36f, 0.30f, 0.22f, 1},
                      {0.52f, 0.43f, 0.30f, 1},
                      {0.46f, 0.38f, 0.27f, 1}},
                     Headgear::ShooterCap,
                     Shade(tan, -0.08f),
                     {0.90f, 0.58f, 0.16f, 1},
                     figure::Hold{WeaponKind::Sniper, {kCx - 6, 49}, kPortArms, 0.25f}};
      s.scarf = true;
      return s;
    }
    case Outfit::Juggernaut: {
      constexpr ui::Color steel{0.40f, 0.44f, 0.41f, 1};
      // This weapon lies almost level: its second point is 48 units across from the first and 5
      // higher, against 14 across and 13 higher for the others at port arms.
      return {{kSkinMid,
               {0.27f, 0.29f, 0.27f, 1},
               steel,
               steel,
               {0.24f, 0.26f, 0.24f, 1},
               {0.12f, 0.12f, 0.12f, 1},
               {0.20f, 0.21f, 0.21f, 1},
               {0.15f, 0.15f, 0.15f, 1},
               steel,
               steel},
              Headgear::HeavyHelmet,
              {0.36f, 0.39f, 0.38f, 1},
              {1.0f, 0.56f, 0.16f, 1},
              figure::Hold{WeaponKind::MachineGun, {kCx - 8, 52}, {kCx + 40, 47}, 0.25f}};
    }
    case Outfit::Ghost: {
      constexpr ui::Color night{0.16f, 0.18f, 0.22f, 1};
      SoldierStyle s{{kSkinMid,
                      night,
                      night,
                      night,
                      Shade(night, -0.1f),
                      {0.08f, 0.08f, 0.09f, 1},
                      kGlove,
                      {0.08f, 0.08f, 0.09f, 1},
                      {0.09f, 0.10f, 0.12f, 1},
                      {0.12f, 0.13f, 0.16f, 1}},
                     Headgear::NightHelmet,
                     {0.20f, 0.22f, 0.26f, 1},
                     {0.36f, 1.0f, 0.46f, 1},
                     figure::Hold{WeaponKind::Carbine, {kCx - 6, 49}, kPortArms, 0.27f}};
      s.strobe = true;
      return s;
    }
    // Any outfit without a case ends here, so a new Outfit value is drawn as a khaki rifleman
    // until it gets its own style or is listed in IsCostume.
    default: {
      constexpr ui::Color khaki{0.52f, 0.50f, 0.36f, 1};
      return {{kSkinMid,
               khaki,
               khaki,
               khaki,
               Shade(khaki, -0.12f),
               kBoot,
               kGlove,
               {0.26f, 0.22f, 0.16f, 1},
               {0.40f, 0.42f, 0.30f, 1},
               {0.40f, 0.42f, 0.30f, 1}},
              Headgear::Helmet,
              {0.40f, 0.43f, 0.30f, 1},
              khaki,
              figure::Hold{WeaponKind::Carbine, {kCx - 6, 49}, kPortArms, 0.27f}};
    }
  }
}

// Blotches of camouflage over the shirt and the trousers, inside their outlines.
void Camouflage(const PicturePen& pen, ui::Color camo) {
  // x and y are the centre and z is the half-height; the half-width is 1.5 times that, so the
  // first blotch measures 3.6 by 2.4. The four with y above 60 belong to the trousers. They are
  // drawn for a bust too, but fall below its 52-unit frame, where DrawFigurePicture clips them.
  constexpr glm::vec3 kBlotches[] = {{kCx - 6, 30, 2.4f},   {kCx + 5, 36, 2.8f}, {kCx - 3, 45, 2.2f},
                                     {kCx - 7, 64, 2.2f},   {kCx + 6, 70, 2.4f}, {kCx - 8, 81, 1.8f},
                                     {kCx + 8.5f, 61, 1.8f}};
  for (const glm::vec3 b : kBlotches) pen.Ellipse({b.x, b.y}, {b.z * 1.5f, b.z}, camo, camo, 7);
}

void DrawSoldier(const PicturePen& pen, const FigureLook& look) {
  const SoldierStyle s = StyleOf(look.outfit);
  const Colours& c = s.colours;
  const figure::Body body = figure::BodyFor(look);
  // Painted first, so the torso and the head cover its middle and it seems to be on his back.
  if (s.bedroll)
    pen.Box({kCx - body.shoulders + 2, 19.5f}, {kCx + body.shoulders - 2, 24.5f}, 2.4f,
            Shade(c.vest, -0.15f));
  if (!look.bust) figure::DrawLegs(pen, body, c, look.armour);
  figure::DrawTorso(pen, body, c);
  // After the cloth and before the armour, so that the vest hides the blotches beneath it.
  if (s.camo.a > 0) Camouflage(pen, s.camo);
  figure::DrawArmour(pen, body, c, look.armour);
  // The face comes later and reaches down to y 21.6, so the chin overlaps the top of the scarf.
  if (s.scarf) pen.Box({kCx - 6.8f, 19.2f}, {kCx + 6.8f, 24.8f}, 2.2f, {0.80f, 0.74f, 0.60f, 1});
  if (s.strobe) pen.Circle({kCx + body.shoulders - 1.5f, 25}, 1, {0.3f, 0.9f, 0.9f, 1});

  // Over the torso and armour, because the arms and the weapon cross the chest.
  figure::DrawArmsHolding(pen, body, s.hold, c.sleeve, c.forearm, c.hands);

  const bool helmet = s.gear == Headgear::Helmet || s.gear == Headgear::NightHelmet;
  // The heavy helmet is a closed box larger than the face, so drawing a face under it would be
  // wasted. The other two helmets keep the face but leave out the ears.
  if (s.gear != Headgear::HeavyHelmet) figure::DrawFace(pen, c.skin, {0.12f, 0.10f, 0.09f, 1}, !helmet);
  if (s.face_paint)
    for (float side : {-1.0f, 1.0f}) {
      pen.Band({kCx + side * 1.6f, 16.6f}, {kCx + side * 5.2f, 15.6f}, 0.9f, {0.12f, 0.18f, 0.10f, 0.85f});
      pen.Band({kCx + side * 2.4f, 18.2f}, {kCx + side * 5, 17.4f}, 0.7f, {0.12f, 0.18f, 0.10f, 0.85f});
    }
  figure::DrawHeadgear(pen, s.gear, s.gear_colour, s.gear_accent);
}

// Lists the same outfits as DrawCostumeHead. A costume added only there would still be drawn as a
// soldier.
bool IsCostume(Outfit outfit) {
  switch (outfit) {
    case Outfit::Scarecrow:
    case Outfit::PumpkinHead:
    case Outfit::Mummy:
    case Outfit::Werewolf:
    case Outfit::Vampire:
    case Outfit::Reaper:
      return true;
    default:
      return false;
  }
}

}  // namespace

void DrawFigure(const PicturePen& pen, const FigureLook& figure) {
  if (IsCostume(figure.outfit))
    figure::DrawCostume(pen, figure);
  else
    DrawSoldier(pen, figure);
}

void DrawFigurePicture(ImDrawList& list, const ui::Rect& rect, const FigureLook& figure, ui::Color tint) {
  // A figure has many small round parts: a pixel off the true curve does not show on them.
  constexpr float kTolerance = 1.0f;
  // The full figure returns here, so `video` has an effect only on a bust.
  if (!figure.bust) {
    DrawFigure(PicturePen(list, rect, kFigureFrame, tint).Coarser(kTolerance), figure);
    return;
  }
  // Head to belt: a frame of 56 x 52 units from (22, 0) of the figure.
  const PicturePen pen = PicturePen(list, rect, {56, 52}, tint).Coarser(kTolerance);
  // The figure goes on below the belt and may reach past the sides of the smaller frame. Passing
  // true intersects with the clip already set, so a surrounding scroll area still cuts the
  // picture.
  list.PushClipRect(Min(rect), Max(rect), true);
  // The shift moves figure x 22 to the left edge, and x 50 to 28, the middle of the 56-unit frame.
  // The scale stays 1.
  DrawFigure(pen.Within({-22, 0}, 1), figure);
  list.PopClipRect();
  // The badge fills the lower right corner: in a 100 by 100 rectangle it starts at (52, 52) and is
  // 48 wide and high, ending exactly at the edges.
  if (figure.video)
    DrawPlayBadge(
        PicturePen(list, {rect.x + rect.w * 0.52f, rect.y + rect.h * 0.52f, rect.w * 0.48f, rect.h * 0.48f},
                   kIconFrame, tint));
}

}  // namespace app::desktop
