/*
 * Draws heads in the units of the figure frame: a plain face, the headgear that goes over it, and
 * complete heads for the costumes. DrawFace and DrawHeadgear are separate calls, and the face has
 * to come first because caps, lenses and masks are painted over it. DrawCostumeHead picks one
 * function per costume; of these only Vampire builds on DrawFace. The functions hold no state, and
 * y grows downwards. Each head is stacked from back to front, so moving a call changes what is
 * hidden.
 */
#include "app/desktop/draw_util.h"
#include "app/desktop/picture_figure_parts.h"

namespace app::desktop::figure {
namespace {

// The axis of the head. Paired features use kCx + side * d with side -1 and 1, so a single number
// moves both halves together.
constexpr float kCx = kCentre;
constexpr ui::Color kDark{0.08f, 0.08f, 0.09f, 1};
constexpr ui::Color kBone{0.92f, 0.89f, 0.80f, 1};

// The shell shared by Helmet and NightHelmet. The angles run from pi to two pi, which is the upper
// half because y grows downwards: the dome rises from y 13 to 4.2.
void Helmet(const PicturePen& pen, ui::Color shell) {
  pen.Arc({kCx, 13}, {7.9f, 8.8f}, 3.1416f, 6.2832f, shell, true);
  // A faint white sheen on the upper left, so it has to follow the shell.
  pen.Arc({kCx - 1.5f, 11.5f}, {4.5f, 5.5f}, 3.5f, 4.8f, {1, 1, 1, 0.16f}, true);
  // The rim covers the flat cut of the dome and stands out 0.3 beyond it on both sides.
  pen.Band({kCx - 8.2f, 13.1f}, {kCx + 8.2f, 13.1f}, 1.9f, Shade(shell, -0.3f));
}

void Scarecrow(const PicturePen& pen) {
  constexpr ui::Color kSack{0.76f, 0.62f, 0.40f, 1}, kStraw{0.96f, 0.80f, 0.34f, 1},
      kHat{0.62f, 0.47f, 0.24f, 1};
  // Steps of 2 are exact in a float, so x reaches 4 and five straws are drawn. The tips use x *
  // 1.3, which spreads them: the outer ones end 5.2 from the axis. The sack then covers their
  // upper ends.
  for (float x = -4; x <= 4; x += 2)
    pen.Fill({{kCx + x - 1.3f, 20.5f}, {kCx + x + 1.3f, 20.5f}, {kCx + x * 1.3f, 25}}, kStraw);
  pen.Fill({{kCx - 6.8f, 13},
            {kCx - 6, 8},
            {kCx - 3, 6.5f},
            {kCx + 3, 6.8f},
            {kCx + 6.5f, 8.5f},
            {kCx + 7, 14},
            {kCx + 5.5f, 19},
            {kCx + 2, 21},
            {kCx - 2.5f, 21},
            {kCx - 6, 18.5f}},
           Shade(kSack, 0.1f), Shade(kSack, -0.15f));
  pen.Band({kCx - 4.2f, 20.4f}, {kCx + 4.2f, 20.4f}, 1.5f, {0.45f, 0.33f, 0.18f, 1});
  for (float side : {-1.0f, 1.0f}) {
    pen.Circle({kCx + side * 2.6f, 13.8f}, 1.6f, kDark);
    // The 0.5 is not multiplied by side, so both glints sit on the left of their eye, as if lit
    // from one direction.
    pen.Circle({kCx + side * 2.6f - 0.5f, 13.3f}, 0.45f, {1, 1, 1, 0.8f});
  }
  pen.Stroke({{kCx - 3.6f, 17.6f}, {kCx - 1.2f, 18.5f}, {kCx + 1.2f, 18.5f}, {kCx + 3.6f, 17.6f}}, 0.5f,
             kDark);
  // Upright stitches across the mouth line drawn just before.
  for (float x : {-2.4f, -0.8f, 0.8f, 2.4f}) pen.Band({kCx + x, 17.2f}, {kCx + x, 19.2f}, 0.4f, kDark);
  // The brim hides the top of the sack, and the crown and its red band then go over the brim.
  pen.Ellipse({kCx, 8.6f}, {12.5f, 2.2f}, Shade(kHat, 0.1f), Shade(kHat, -0.25f));
  pen.Fill({{kCx - 5.8f, 8.8f}, {kCx - 4.6f, 3.6f}, {kCx - 1, 0.8f}, {kCx + 3.6f, 2}, {kCx + 5.8f, 8.8f}},
           Shade(kHat, 0.15f), kHat);
  pen.Band({kCx - 5.5f, 7.4f}, {kCx + 5.5f, 7.4f}, 1.4f, {0.70f, 0.16f, 0.14f, 1});
  // These tips lie 13.5 from the axis, one unit beyond the brim, so the straw sticks out from
  // under the hat.
  for (float side : {-1.0f, 1.0f})
    pen.Fill({{kCx + side * 9, 9.5f}, {kCx + side * 13.5f, 11.5f}, {kCx + side * 10.5f, 10}}, kStraw);
}

void PumpkinHead(const PicturePen& pen) {
  constexpr ui::Color kRind{0.96f, 0.50f, 0.10f, 1}, kGlow{1.0f, 0.90f, 0.36f, 1};
  // The ribs come from overlap: a dark ellipse for the whole rind, a lighter lobe on either side,
  // and the brightest lobe in the middle over both.
  pen.Ellipse({kCx, 13.5f}, {9.2f, 7.9f}, Shade(kRind, -0.1f), Shade(kRind, -0.35f));
  for (float side : {-1.0f, 1.0f})
    pen.Ellipse({kCx + side * 5, 13.5f}, {3.6f, 7.4f}, Shade(kRind, 0.05f), Shade(kRind, -0.2f));
  pen.Ellipse({kCx, 13.5f}, {3.8f, 7.8f}, Shade(kRind, 0.2f), Shade(kRind, -0.1f));
  // The foot of the stem is at y 6.5, below the top of the middle lobe at 5.7, so no gap shows
  // between them.
  pen.Fill({{kCx - 1, 6.5f},
            {kCx - 1.4f, 3},
            {kCx + 1.2f, 1.6f},
            {kCx + 1.8f, 2.6f},
            {kCx + 0.8f, 3.6f},
            {kCx + 1, 6.5f}},
           {0.30f, 0.46f, 0.16f, 1});
  for (float side : {-1.0f, 1.0f})
    pen.Fill({{kCx + side * 5.6f, 13}, {kCx + side * 1.5f, 13}, {kCx + side * 3.4f, 9.4f}}, kGlow);
  pen.Fill({{kCx - 0.9f, 15}, {kCx + 0.9f, 15}, {kCx, 13.4f}}, kGlow);
  // The outline follows the upper edge from left to right and returns along the lower one. The
  // zigzags leave the teeth, so points must be added in that order or the edges will cross.
  pen.Fill({{kCx - 6.2f, 15.8f},
            {kCx - 4.8f, 16.6f},
            {kCx - 3.4f, 16},
            {kCx - 1.7f, 16.8f},
            {kCx, 16},
            {kCx + 1.7f, 16.8f},
            {kCx + 3.4f, 16},
            {kCx + 4.8f, 16.6f},
            {kCx + 6.2f, 15.8f},
            {kCx + 4.8f, 18.8f},
            {kCx + 3, 17.9f},
            {kCx + 1.5f, 19.6f},
            {kCx, 18.4f},
            {kCx - 1.5f, 19.6f},
            {kCx - 3, 17.9f},
            {kCx - 4.8f, 18.8f}},
           kGlow, Shade(kGlow, -0.25f));
}

void Mummy(const PicturePen& pen) {
  constexpr ui::Color kWrap{0.86f, 0.82f, 0.70f, 1}, kEyes{0.72f, 1.0f, 0.40f, 1};
  pen.Ellipse({kCx, 14.6f}, {6.4f, 7.3f}, Shade(kWrap, 0.05f), Shade(kWrap, -0.15f));
  // Each strip drops 2 units from left to right; the first goes from y 8 to 10. The wide step from
  // 9 to 18 leaves room for the eye slit.
  for (float y : {9.0f, 18.0f, 20.3f})
    pen.Band({kCx - 6, y - 1}, {kCx + 6, y + 1}, 0.6f, Shade(kWrap, -0.35f));
  pen.Band({kCx - 5.8f, 8}, {kCx + 4.5f, 11.2f}, 0.5f, Shade(kWrap, -0.3f));
  pen.Box({kCx - 5.2f, 12.4f}, {kCx + 5.2f, 15.8f}, 1.2f, {0.10f, 0.08f, 0.06f, 1});
  for (float side : {-1.0f, 1.0f}) {
    // A translucent halo goes under the solid eye. It spans y 12.1 to 16.1, a little more than the
    // slit, so the glow spills onto the wraps.
    pen.Circle({kCx + side * 2.4f, 14.1f}, 2, WithAlpha(kEyes, 0.35f));
    pen.Circle({kCx + side * 2.4f, 14.1f}, 0.95f, kEyes);
  }
  // A loose end of bandage, on one side only and therefore outside the mirrored loops.
  pen.Fill({{kCx + 5.8f, 10}, {kCx + 10.5f, 12.8f}, {kCx + 9.5f, 14.2f}, {kCx + 5.6f, 12.2f}},
           Shade(kWrap, -0.1f));
}

void Werewolf(const PicturePen& pen) {
  constexpr ui::Color kFur{0.42f, 0.34f, 0.28f, 1}, kMuzzle{0.64f, 0.54f, 0.44f, 1},
      kEyes{1.0f, 0.80f, 0.12f, 1};
  // The mane lies behind everything else. Its flat top at y 15 is hidden by the head, and the
  // ragged points below stay visible down to y 27.
  pen.Fill({{kCx - 10, 15},
            {kCx - 9, 20},
            {kCx - 11, 24},
            {kCx - 6, 23},
            {kCx - 4, 27},
            {kCx, 24},
            {kCx + 4, 27},
            {kCx + 6, 23},
            {kCx + 11, 24},
            {kCx + 9, 20},
            {kCx + 10, 15}},
           Shade(kFur, -0.25f));
  // The ears come before the head so that its ellipse covers their inner corners.
  for (float side : {-1.0f, 1.0f}) {
    pen.Fill({{kCx + side * 6.5f, 1.5f}, {kCx + side * 1.8f, 8.5f}, {kCx + side * 7.6f, 10.5f}}, kFur);
    pen.Fill({{kCx + side * 6.1f, 4}, {kCx + side * 3.5f, 8.4f}, {kCx + side * 6.6f, 9.2f}},
             {0.55f, 0.36f, 0.36f, 1});
  }
  pen.Ellipse({kCx, 13}, {7.2f, 7.2f}, Shade(kFur, 0.1f), Shade(kFur, -0.1f));
  pen.Ellipse({kCx, 17.4f}, {4.4f, 3.8f}, Shade(kMuzzle, 0.1f), Shade(kMuzzle, -0.1f));
  pen.Ellipse({kCx, 15.4f}, {1.7f, 1.15f}, kDark);
  for (float side : {-1.0f, 1.0f}) {
    pen.Fill({{kCx + side * 1.4f, 11.6f},
              {kCx + side * 3, 10.8f},
              {kCx + side * 5, 11.6f},
              {kCx + side * 3.2f, 12.8f}},
             kEyes);
    // A narrow upright pupil, kept within the height of the eye.
    pen.Band({kCx + side * 3.1f, 11}, {kCx + side * 3.1f, 12.6f}, 0.45f, kDark);
    // The inner end is 1 unit lower than the outer one, which gives the scowl.
    pen.Band({kCx + side * 1.2f, 10.6f}, {kCx + side * 5.2f, 9.6f}, 0.8f, Shade(kFur, -0.5f));
    pen.Fill({{kCx + side * 0.8f, 19.6f}, {kCx + side * 2.2f, 19.6f}, {kCx + side * 1.4f, 21.8f}}, kBone);
  }
  // Drawn after the fangs, to cover their flat tops at the same height.
  pen.Band({kCx - 2.4f, 19.6f}, {kCx + 2.4f, 19.6f}, 0.55f, kDark);
}

void Vampire(const PicturePen& pen) {
  constexpr ui::Color kPale{0.88f, 0.88f, 0.92f, 1}, kHair{0.07f, 0.06f, 0.09f, 1},
      kRed{0.70f, 0.06f, 0.10f, 1};
  // The collar stands behind the face. The red lining is a smaller triangle inside the black one,
  // which leaves a dark edge.
  for (float side : {-1.0f, 1.0f}) {
    pen.Fill({{kCx + side * 4.5f, 23}, {kCx + side * 14, 6.5f}, {kCx + side * 11, 24}}, kHair);
    pen.Fill({{kCx + side * 5.2f, 22.4f}, {kCx + side * 12.6f, 8.8f}, {kCx + side * 10.2f, 23.2f}}, kRed);
  }
  DrawFace(pen, kPale, kRed);
  // The hair covers the forehead. The point at y 11.4 between two at y 9 makes the peak in the
  // middle.
  pen.Fill({{kCx - 6.4f, 13},
            {kCx - 6.6f, 8},
            {kCx - 4, 5},
            {kCx, 4.3f},
            {kCx + 4, 5},
            {kCx + 6.6f, 8},
            {kCx + 6.4f, 13},
            {kCx + 5.2f, 10.2f},
            {kCx + 1.6f, 9},
            {kCx, 11.4f},
            {kCx - 1.6f, 9},
            {kCx - 5.2f, 10.2f}},
           Shade(kHair, 0.15f), kHair);
  // The fangs must follow DrawFace, which paints the mouth at y 19; they start just above that
  // line and hang below it.
  for (float side : {-1.0f, 1.0f})
    pen.Fill({{kCx + side * 0.6f, 18.8f}, {kCx + side * 1.5f, 18.8f}, {kCx + side * 1.05f, 20.6f}},
             ui::kWhite);
}

void Reaper(const PicturePen& pen) {
  constexpr ui::Color kRobe{0.13f, 0.12f, 0.15f, 1};
  pen.Fill({{kCx - 9.5f, 23},
            {kCx - 10, 12},
            {kCx - 6.5f, 4},
            {kCx, 1.8f},
            {kCx + 6.5f, 4},
            {kCx + 10, 12},
            {kCx + 9.5f, 23}},
           Shade(kRobe, 0.15f), kRobe);
  pen.Ellipse({kCx, 14.5f}, {6.4f, 7.8f}, {0.02f, 0.02f, 0.03f, 1});
  // The jaw is drawn before the skull, whose lower end at y 18.7 overlaps it and hides the joint.
  pen.Box({kCx - 2.6f, 17}, {kCx + 2.6f, 21}, 1.2f, Shade(kBone, -0.15f));
  pen.Ellipse({kCx, 13.6f}, {4.6f, 5.1f}, kBone, Shade(kBone, -0.2f));
  for (float side : {-1.0f, 1.0f}) {
    pen.Ellipse({kCx + side * 1.9f, 13.6f}, {1.35f, 1.55f}, kDark);
    pen.Circle({kCx + side * 1.9f, 13.8f}, 0.45f, {0.95f, 0.25f, 0.15f, 1});
  }
  pen.Fill({{kCx, 15.6f}, {kCx + 0.7f, 17}, {kCx - 0.7f, 17}}, kDark);
  // The gaps between the teeth start at 18.2, still on the skull, and run down the jaw, tying the
  // two shapes together.
  for (float x : {-1.4f, 0.0f, 1.4f}) pen.Band({kCx + x, 18.2f}, {kCx + x, 20.6f}, 0.35f, kDark);
}

}  // namespace

// Pass false for `ears` when the headgear covers the sides of the head, as DrawSoldier does for
// Helmet and NightHelmet.
void DrawFace(const PicturePen& pen, ui::Color skin, ui::Color eyes, bool ears) {
  for (float side : {-1.0f, 1.0f}) {
    if (!ears) break;
    const ui::Color ear = Shade(skin, -0.12f);
    // The face is painted next and hides the inner part of each ear: the ear begins 4.8 from the
    // axis and the face extends to 6.1.
    pen.Ellipse({kCx + side * 6.1f, 15.2f}, {1.3f, 2.1f}, ear, ear, 6);
  }
  pen.Ellipse({kCx, 14.6f}, {6.1f, 7}, Shade(skin, 0.06f), Shade(skin, -0.14f));
  for (float side : {-1.0f, 1.0f}) {
    pen.Ellipse({kCx + side * 2.3f, 14.7f}, {0.85f, 0.7f}, eyes, eyes, 6);
    // An upright box reads as a brow at this size and costs no rim.
    pen.Box({kCx + side * 2.4f - 1.4f, 12.7f}, {kCx + side * 2.4f + 1.4f, 13.2f}, 0, Shade(skin, -0.5f));
  }
  pen.Fill({{kCx, 15.2f}, {kCx + 0.9f, 17.4f}, {kCx - 0.9f, 17.4f}}, Shade(skin, -0.18f));
  pen.Band({kCx - 1.7f, 19}, {kCx + 1.7f, 19}, 0.55f, Shade(skin, -0.4f));
}

// Expects the face to be there already, except under the heavy helmet. Every case returns by
// itself and there is no default, so a new Headgear value draws nothing until it has a case.
void DrawHeadgear(const PicturePen& pen, Headgear gear, ui::Color colour, ui::Color accent) {
  switch (gear) {
    case Headgear::PatrolCap:
    case Headgear::ShooterCap:
      pen.Fill({{kCx - 6.5f, 12.2f},
                {kCx - 6.3f, 7},
                {kCx - 4.5f, 5.4f},
                {kCx + 4.5f, 5.4f},
                {kCx + 6.3f, 7},
                {kCx + 6.5f, 12.2f}},
               Shade(colour, 0.1f), Shade(colour, -0.1f));
      pen.Ellipse({kCx, 12.3f}, {7.4f, 1.5f}, Shade(colour, -0.3f));
      // Both caps share the crown and peak above; only the shooter's cap goes on to the ear pieces
      // and glasses.
      if (gear == Headgear::PatrolCap) return;
      for (float side : {-1.0f, 1.0f}) {
        pen.Box({kCx + side * 6.5f - 1.4f, 12.2f}, {kCx + side * 6.5f + 1.4f, 18.2f}, 1.2f, kDark);
        // Each lens is larger than the eye that DrawFace put there, and hides it.
        pen.Ellipse({kCx + side * 2.4f, 14.5f}, {2.2f, 1.35f}, Shade(accent, 0.35f), accent);
      }
      pen.Band({kCx - 0.7f, 14.3f}, {kCx + 0.7f, 14.3f}, 0.5f, kDark);
      return;
    case Headgear::Boonie:
      pen.Box({kCx - 5.8f, 5.2f}, {kCx + 5.8f, 11.6f}, 2.5f, Shade(colour, 0.1f), colour);
      pen.Ellipse({kCx - 2.5f, 7.5f}, {1.8f, 1.1f}, accent);
      pen.Band({kCx - 5.8f, 10.4f}, {kCx + 5.8f, 10.4f}, 1.2f, Shade(colour, -0.35f));
      // The brim goes last, over the foot of the crown.
      pen.Ellipse({kCx, 11.8f}, {11.2f, 2.4f}, Shade(colour, -0.05f), Shade(colour, -0.25f));
      return;
    case Headgear::Beret:
      // Lopsided on purpose: the cloth reaches 8.6 to the left but only 6.9 to the right, so the
      // beret hangs to one side.
      pen.Fill({{kCx - 8, 11},
                {kCx - 8.6f, 8},
                {kCx - 5, 5.4f},
                {kCx + 1, 4.8f},
                {kCx + 6, 6.4f},
                {kCx + 6.9f, 9.5f},
                {kCx + 6.2f, 11.5f}},
               Shade(colour, 0.15f), Shade(colour, -0.15f));
      pen.Band({kCx - 6.6f, 11.3f}, {kCx + 6.6f, 11.3f}, 1.3f, kDark);
      pen.Circle({kCx + 3.6f, 8.6f}, 1.25f, accent);
      return;
    case Headgear::Helmet:
      Helmet(pen, colour);
      // The chin strap, starting below the rim and following the jaw down to y 21.
      pen.Stroke({{kCx - 6.6f, 13.6f}, {kCx - 5, 19.2f}, {kCx, 21}, {kCx + 5, 19.2f}, {kCx + 6.6f, 13.6f}},
                 0.6f, kDark);
      return;
    case Headgear::NightHelmet:
      // The mask over the lower face comes before the shell and the goggles, so that the goggles,
      // which end at y 15.8, overlap its upper edge at 15.
      pen.Fill({{kCx - 6, 15},
                {kCx + 6, 15},
                {kCx + 5.6f, 18.4f},
                {kCx + 3, 20.8f},
                {kCx, 21.6f},
                {kCx - 3, 20.8f},
                {kCx - 5.6f, 18.4f}},
               kDark);
      pen.Band({kCx - 3.2f, 18.6f}, {kCx + 3.2f, 18.6f}, 0.45f, kBone);
      for (float x : {-2.0f, 0.0f, 2.0f}) pen.Band({kCx + x, 17.6f}, {kCx + x, 19.8f}, 0.4f, kBone);
      Helmet(pen, colour);
      // The mount runs down to y 12.8, inside the goggles that start at 11.6, so the two join
      // without a gap.
      pen.Band({kCx, 6}, {kCx, 12.8f}, 2.4f, kDark);
      pen.Box({kCx - 5.9f, 11.6f}, {kCx + 5.9f, 15.8f}, 1.8f, kDark);
      // The offsets keep four lenses of radius 1.2 just apart: the inner ones end at 2.55 and the
      // outer ones begin at 2.8.
      for (float x : {-4.0f, -1.35f, 1.35f, 4.0f})
        pen.Ellipse({kCx + x, 13.7f}, {1.2f, 1.2f}, Shade(accent, 0.6f), accent);
      return;
    case Headgear::HeavyHelmet:
      pen.Box({kCx - 8.2f, 4.4f}, {kCx + 8.2f, 21.6f}, 6, Shade(colour, 0.2f), Shade(colour, -0.2f));
      pen.Ellipse({kCx - 2.5f, 7.2f}, {3.6f, 1.4f}, {1, 1, 1, 0.2f});
      pen.Box({kCx - 6.4f, 11.4f}, {kCx + 6.4f, 14.8f}, 1.2f, kDark);
      // The visor is 0.8 smaller than the dark slot on every side, which leaves a frame around it.
      pen.Box({kCx - 5.6f, 12.2f}, {kCx + 5.6f, 14}, 0.8f, accent);
      pen.Band({kCx, 16}, {kCx, 20.8f}, 0.9f, Shade(colour, -0.4f));
      for (float side : {-1.0f, 1.0f}) {
        pen.Circle({kCx + side * 6.6f, 9}, 0.6f, Shade(colour, 0.5f));
        pen.Band({kCx + side * 2.2f, 17.4f}, {kCx + side * 4.6f, 17.4f}, 0.6f, Shade(colour, -0.4f));
        pen.Band({kCx + side * 2.2f, 19.2f}, {kCx + side * 4.2f, 19.2f}, 0.6f, Shade(colour, -0.4f));
      }
      return;
  }
}

// Outfits that are not costumes draw nothing here; their heads come from DrawFace and
// DrawHeadgear.
void DrawCostumeHead(const PicturePen& pen, Outfit outfit) {
  switch (outfit) {
    case Outfit::Scarecrow:
      return Scarecrow(pen);
    case Outfit::PumpkinHead:
      return PumpkinHead(pen);
    case Outfit::Mummy:
      return Mummy(pen);
    case Outfit::Werewolf:
      return Werewolf(pen);
    case Outfit::Vampire:
      return Vampire(pen);
    case Outfit::Reaper:
      return Reaper(pen);
    default:
      return;
  }
}

}  // namespace app::desktop::figure
