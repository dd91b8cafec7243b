/*
 * Paints small pictures of coins, notes, rewards and mission objects out of fixed coordinates in
 * little frames, most of them 40 x 40. The caller's pen places and scales the frame, and
 * pen.Within opens a smaller or tilted frame inside it for a repeated or rotated part. Shapes are
 * laid from back to front, typically a dark outline, a graded face and then highlights, so
 * reordering the lines changes what is visible. StarPoints, CoinFace, Stack and Sparkle are the
 * building blocks that the public functions combine, and nothing is stored between calls.
 */
#include "app/desktop/picture_icons.h"

#include <array>
#include <cmath>
#include <numbers>

#include "app/desktop/draw_util.h"

namespace app::desktop {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr ui::Color kInk{0.10f, 0.09f, 0.08f, 1};
// Translucent, so the metal's shading still shows through the highlight.
constexpr ui::Color kShine{1, 1, 1, 0.45f};

// Ten points 36 degrees apart, starting at -90 degrees, which is straight up because y grows
// downwards. Even indices are tips on the outer radius and odd ones notches on the inner; DrawStar
// relies on this order to light its arms.
std::array<glm::vec2, 10> StarPoints(glm::vec2 c, float outer, float inner) {
  std::array<glm::vec2, 10> p;
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? outer : inner;
    const float a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
    p[static_cast<std::size_t>(i)] = c + r * glm::vec2(std::cos(a), std::sin(a));
  }
  return p;
}

// A coin seen from above in a 40 x 40 frame; `simple` leaves out the embossed star (small coins).
void CoinFace(const PicturePen& pen, ui::Color gold, bool simple) {
  pen.Circle({20, 20}, 19, Shade(gold, -0.35f));
  pen.Ellipse({20, 20}, {16, 16}, Shade(gold, 0.25f), Shade(gold, -0.1f));
  if (simple) return;
  pen.Circle({20, 20}, 12.6f, Shade(gold, -0.25f));
  pen.Ellipse({20, 20}, {11.4f, 11.4f}, Shade(gold, 0.2f), Shade(gold, -0.05f));
  // A star reaches 7.5 above its centre but only about 6.1 below it, so the centre is lowered by
  // 0.6. It then spans roughly 13.1 to 26.7, which is even about the coin's middle at 20.
  const auto star = StarPoints({20, 20.6f}, 7.5f, 3.3f);
  pen.Fill(star, Shade(gold, 0.45f), Shade(gold, 0.1f));
  pen.Ellipse({14, 11.5f}, {4.5f, 2.2f}, kShine);
}

// A stack of `coins` coins standing on `base`, seen from the side and a little above.
void Stack(const PicturePen& pen, glm::vec2 base, int coins, ui::Color gold) {
  constexpr float kRadius = 17, kTilt = 6, kThick = 6;
  const float top = base.y - kThick * static_cast<float>(coins);
  // The stack's side: a box between the top face and the lower rim's half ellipse.
  std::array<glm::vec2, 11> side;
  side[0] = {base.x - kRadius, top};
  for (int i = 0; i <= 8; ++i) {
    // Runs from pi down to 0, from the left end to the right. The sine is positive in between, so
    // the curve bulges downwards, towards the viewer.
    const float a = kPi - kPi * static_cast<float>(i) / 8;
    side[static_cast<std::size_t>(i + 1)] = {base.x + kRadius * std::cos(a), base.y + kTilt * std::sin(a)};
  }
  side[10] = {base.x + kRadius, top};
  pen.Fill(side, Shade(gold, -0.15f), Shade(gold, -0.45f));
  // Grooves are needed only between coins, so n coins get n - 1 of them. The inner points at half
  // the radius and 0.87 of the tilt lie on the same ellipse as the rim (cosine and sine of 60
  // degrees).
  for (int i = 1; i < coins; ++i) {
    const float y = base.y - kThick * static_cast<float>(i);
    pen.Stroke({{base.x - kRadius, y},
                {base.x - kRadius * 0.5f, y + kTilt * 0.87f},
                {base.x + kRadius * 0.5f, y + kTilt * 0.87f},
                {base.x + kRadius, y}},
               0.9f, Shade(gold, -0.55f));
  }
  // Painted after the side, whose straight upper edge it hides under the full ellipse.
  pen.Ellipse({base.x, top}, {kRadius, kTilt}, Shade(gold, 0.35f), gold);
  pen.Ellipse({base.x - 2, top - 0.6f}, {kRadius * 0.55f, kTilt * 0.45f}, Shade(gold, 0.55f));
}

// Four long points with notches pulled in to 0.22 of the radius on both axes, which gives the
// thin, concave arms.
void Sparkle(const PicturePen& pen, glm::vec2 c, float r, ui::Color color) {
  pen.Fill({{c.x, c.y - r},
            {c.x + r * 0.22f, c.y - r * 0.22f},
            {c.x + r, c.y},
            {c.x + r * 0.22f, c.y + r * 0.22f},
            {c.x, c.y + r},
            {c.x - r * 0.22f, c.y + r * 0.22f},
            {c.x - r, c.y},
            {c.x - r * 0.22f, c.y - r * 0.22f}},
           color);
}

}  // namespace

void DrawCoin(const PicturePen& pen, ui::Color color) {
  CoinFace(pen, color, false);
}

void DrawCoinStacks(const PicturePen& pen, int stacks, ui::Color color) {
  pen.Ellipse({48, 86}, {44, 8}, {0, 0, 0, 0.25f});
  // Zero and negative counts fall in with one stack, and anything above two draws three.
  if (stacks <= 1) {
    Stack(pen, {40, 80}, 6, color);
    // The loose coin's 40 unit frame shrinks to 30, covering 52 to 82 across and 58 to 88 down. It
    // leans in front of the stack and is small enough to go without the star.
    CoinFace(pen.Within({52, 58}, 0.75f), color, true);
  } else if (stacks == 2) {
    Stack(pen, {34, 76}, 8, color);
    Stack(pen, {62, 84}, 5, color);
  } else {
    // Ordered by depth: the stack standing highest in the frame is the farthest away and goes
    // first, so the nearer two overlap it.
    Stack(pen, {48, 72}, 9, color);
    Stack(pen, {24, 84}, 6, color);
    Stack(pen, {72, 86}, 5, color);
  }
}

void DrawCoinBurst(const PicturePen& pen, ui::Color color) {
  struct Flying {
    glm::vec2 at;
    float size, turn;  // turn: 1 seen face on, towards 0 seen edge on
  };
  constexpr Flying kCoins[] = {{{80, 30}, 1.0f, 1.0f}, {{46, 40}, 0.8f, 0.55f},  {{114, 38}, 0.85f, 0.7f},
                               {{24, 62}, 0.6f, 0.8f}, {{136, 62}, 0.62f, 0.4f}, {{62, 12}, 0.55f, 0.35f},
                               {{102, 10}, 0.5f, 0.9f}};
  for (const Flying& c : kCoins) {
    const float r = 16 * c.size;
    // Only the width is multiplied by `turn`, which makes the coin look rotated about its upright
    // axis. Size 0.62 and turn 0.4 give a half height of 9.9 and a half width of about 4.
    pen.Ellipse(c.at, {r * c.turn, r}, Shade(color, -0.35f));
    // The bright face sits slightly left of the dark disc, leaving a thicker edge on the right
    // that reads as the coin's thickness.
    pen.Ellipse({c.at.x - r * 0.06f, c.at.y}, {r * c.turn * 0.8f, r * 0.82f}, Shade(color, 0.3f),
                Shade(color, -0.05f));
  }
  Sparkle(pen, {30, 22}, 7, {1, 0.96f, 0.75f, 0.9f});
  Sparkle(pen, {132, 20}, 6, {1, 0.96f, 0.75f, 0.9f});
  Sparkle(pen, {88, 62}, 5, {1, 0.96f, 0.75f, 0.8f});
}

void DrawBolt(const PicturePen& pen, ui::Color color) {
  constexpr std::array<glm::vec2, 7> kBolt = {
      {{23, 1.5f}, {8, 23}, {18.5f, 23}, {13, 38.5f}, {33, 14.5f}, {22, 14.5f}, {31, 1.5f}}};
  // A copy, moved down and to the right, so the shadow keeps the bolt's outline if its points are
  // edited.
  std::array<glm::vec2, 7> shadow = kBolt;
  for (glm::vec2& p : shadow) p += glm::vec2(1.2f, 1.2f);
  pen.Fill(shadow, Shade(color, -0.6f));
  pen.Fill(kBolt, Shade(color, 0.35f), Shade(color, -0.2f));
  pen.Stroke({{23.5f, 3}, {10.5f, 21.5f}}, 1.3f, {1, 1, 1, 0.55f});
}

void DrawBankNotes(const PicturePen& pen, ui::Color color) {
  // The origin is the note's centre, so the note is described around {0, 0} and tilts about its
  // middle.
  const PicturePen back = pen.Within({20, 21}, 1, -0.28f);
  back.Box({-17, -9}, {17, 9}, 1.5f, Shade(color, -0.3f));
  back.Box({-15.5f, -7.5f}, {15.5f, 7.5f}, 1, Shade(color, -0.12f));
  // At this tilt the 36 x 20 note reaches about 19.1 to either side of x = 20, just inside the 40
  // unit frame. A larger note or a steeper angle would stick out.
  const PicturePen front = pen.Within({20, 22}, 1, 0.12f);
  front.Box({-18, -10}, {18, 10}, 1.5f, Shade(color, -0.35f));
  front.Box({-16.5f, -8.5f}, {16.5f, 8.5f}, 1, Shade(color, 0.25f), color);
  front.Stroke({{-13.5f, -5.5f}, {13.5f, -5.5f}, {13.5f, 5.5f}, {-13.5f, 5.5f}}, 0.8f, Shade(color, -0.3f),
               true);
  front.Circle({0, 0}, 5, Shade(color, -0.3f));
  front.Circle({0, 0}, 3.4f, Shade(color, 0.35f));
  front.Band({0, -2.4f}, {0, 2.4f}, 1.1f, Shade(color, -0.4f));
  for (const glm::vec2 corner : {glm::vec2{-11, -3}, glm::vec2{11, 3}})
    front.Circle(corner, 1.5f, Shade(color, -0.3f));
}

void DrawGift(const PicturePen& pen) {
  constexpr ui::Color kPaper{0.85f, 0.20f, 0.24f, 1}, kRibbon{0.99f, 0.80f, 0.28f, 1};
  // The gift is laid out in 48 units and scaled to the usual 40, so the coordinates below go up to
  // 48.
  const PicturePen p = pen.Within({0, 0}, 40.0f / 48);
  p.Box({9, 23}, {39, 45}, 2, Shade(kPaper, 0.1f), Shade(kPaper, -0.25f));
  p.Box({6, 16}, {42, 25}, 2, Shade(kPaper, 0.3f), kPaper);
  p.Box({21, 16}, {27, 45}, 0, Shade(kRibbon, 0.2f), Shade(kRibbon, -0.15f));
  // The lid's shadow comes after the ribbon so that it darkens the ribbon as well as the paper.
  p.Box({6, 25}, {42, 26.5f}, 0, {0, 0, 0, 0.25f});
  for (float side : {-1.0f, 1.0f}) {
    // Both position and tilt change sign with the side, which mirrors the bow's loops about x =
    // 24.
    const PicturePen loop = p.Within({24 + side * 6.5f, 11.5f}, 1, side * -0.45f);
    loop.Ellipse({0, 0}, {7.5f, 4.5f}, Shade(kRibbon, 0.2f), Shade(kRibbon, -0.1f));
    loop.Ellipse({side * 1.5f, 0.3f}, {3.4f, 1.7f}, Shade(kRibbon, -0.45f));
  }
  p.Circle({24, 15}, 3.4f, Shade(kRibbon, -0.1f));
}

void DrawPlayBadge(const PicturePen& pen) {
  constexpr ui::Color kScreen{0.86f, 0.22f, 0.20f, 1};
  pen.Box({2.5f, 7}, {37.5f, 33}, 6, Shade(kScreen, -0.4f));
  pen.Box({4, 8.5f}, {36, 31.5f}, 5, Shade(kScreen, 0.2f), Shade(kScreen, -0.15f));
  pen.Fill({{16, 13.5f}, {27.5f, 20}, {16, 26.5f}}, ui::kWhite);
}

void DrawClaimedTick(const PicturePen& pen) {
  constexpr ui::Color kGreen{0.26f, 0.70f, 0.34f, 1};
  // A translucent sheet over the whole frame, so what was painted there before stays visible but
  // dimmed. The tick therefore has to be painted after the reward.
  pen.Box({0, 0}, {96, 96}, 14, {0.02f, 0.03f, 0.05f, 0.55f});
  pen.Circle({48, 50}, 25, Shade(kGreen, -0.45f));
  pen.Ellipse({48, 50}, {22, 22}, Shade(kGreen, 0.25f), Shade(kGreen, -0.15f));
  pen.Stroke({{36, 50}, {45, 60}, {62, 40}}, 6, ui::kWhite);
}

void DrawStar(const PicturePen& pen, ui::Color color) {
  // The frame is 40 x 40; the star's tips stay 10 % inside it.
  const glm::vec2 c{20, 21};
  const auto outline = StarPoints(c, 17, 8);
  pen.Fill(outline, Shade(color, 0.15f), Shade(color, -0.15f));
  // Each arm lit on one side, as if embossed.
  for (int i = 0; i < 10; i += 2) {
    const glm::vec2 tip = outline[static_cast<std::size_t>(i)];
    // The notch just before the tip; adding 9 instead of subtracting 1 keeps the index from going
    // negative, so tip 0 pairs with notch 9. Together with the centre it covers one half of the
    // arm.
    const glm::vec2 side = outline[static_cast<std::size_t>((i + 9) % 10)];
    pen.Fill({c, side, tip}, {1, 1, 1, 0.28f});
  }
  // The closed outline comes last and covers the outer edges of the lit triangles.
  pen.Stroke(outline, 1.1f, Shade(color, -0.45f), true);
}

void DrawCrate(const PicturePen& pen) {
  constexpr ui::Color kWood{0.46f, 0.50f, 0.28f, 1};
  pen.Box({4, 8}, {36, 36}, 1.5f, Shade(kWood, -0.5f));
  pen.Box({6, 10}, {34, 34}, 0.5f, Shade(kWood, 0.15f), Shade(kWood, -0.15f));
  for (float y : {16.5f, 22.0f, 27.5f}) pen.Band({6, y}, {34, y}, 0.7f, Shade(kWood, -0.4f));
  pen.Band({7, 33}, {33, 11}, 3, Shade(kWood, -0.25f));
  // Two bars of one colour, both centred on {20, 22}, merge into a cross over the diagonal brace.
  pen.Box({17, 18.5f}, {23, 25.5f}, 0.5f, {0.95f, 0.93f, 0.85f, 1});
  pen.Box({15, 20.5f}, {25, 23.5f}, 0.5f, {0.95f, 0.93f, 0.85f, 1});
}

void DrawBone(const PicturePen& pen) {
  constexpr ui::Color kBone{0.93f, 0.90f, 0.80f, 1};
  pen.Band({11, 29}, {29, 11}, 6.5f, Shade(kBone, -0.1f));
  // The two knobs at an end are set apart across the shaft's direction, and being painted after it
  // they hide its blunt ends.
  for (const glm::vec2 end : {glm::vec2{9, 31}, glm::vec2{31, 9}})
    for (const glm::vec2 knob : {glm::vec2{-3, -2.5f}, glm::vec2{2.5f, 3}})
      pen.Circle(end + knob, 4.2f, kBone);
}

void DrawSkull(const PicturePen& pen) {
  constexpr ui::Color kBone{0.93f, 0.90f, 0.80f, 1};
  pen.Box({13, 22}, {27, 35}, 3, Shade(kBone, -0.12f));
  // The cranium reaches down to 28.5 and covers the top of the jaw at 22, joining the two without
  // a seam.
  pen.Ellipse({20, 16.5f}, {13, 12}, kBone, Shade(kBone, -0.1f));
  pen.Ellipse({15, 19}, {3.6f, 4.2f}, kInk);
  pen.Ellipse({25, 19}, {3.6f, 4.2f}, kInk);
  pen.Fill({{20, 23}, {22, 27}, {18, 27}}, kInk);
  for (float x : {16.5f, 20.0f, 23.5f}) pen.Band({x, 29.5f}, {x, 34.5f}, 0.9f, kInk);
}

}  // namespace app::desktop
