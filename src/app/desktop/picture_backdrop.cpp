/*
 * Paints a dusk battle scene in a fixed 1280 by 720 space, which the pen is given along with the
 * target rect. DrawBackdrop first settles on a night colour from the tint and mixes its other dark
 * tones from that, then paints from back to front: sky, sun, clouds, aircraft, fires, city,
 * ground, tower and fence. Later shapes hide the loose edges of earlier ones, so the drawing order
 * is part of the picture.
 */
#include "app/desktop/picture_backdrop.h"

#include <vector>

#include <glm/vec4.hpp>

#include "app/desktop/picture_pen.h"

namespace app::desktop {
namespace {

constexpr glm::vec2 kFrame{1280, 720};
constexpr float kHorizon = 505;

// The skyline of the city on the horizon, left to right: where a block starts, its width and its roof.
// A broken block ends in a jagged top.
struct Block {
  float x, w, top;
  bool broken;
};
// The blocks tile the width without gaps: each x is the previous x plus w (170 + 32 = 202), and
// the last ends at 1280. Skyline joins neighbouring roofs with a plain edge and relies on this.
constexpr Block kCity[] = {
    {0, 60, 432, false},    {60, 40, 398, false},  {100, 70, 444, false},   {170, 32, 382, true},
    {202, 88, 422, false},  {290, 26, 350, false}, {316, 84, 430, false},   {400, 60, 458, false},
    {460, 110, 412, true},  {570, 60, 446, false}, {630, 38, 372, false},   {668, 92, 426, true},
    {760, 60, 456, false},  {820, 50, 402, true},  {870, 120, 470, false},  {990, 40, 392, false},
    {1030, 80, 432, false}, {1110, 60, 408, true}, {1170, 110, 442, false},
};
constexpr glm::vec2 kWindows[] = {{28, 448},  {118, 462}, {226, 440},  {342, 452}, {348, 474},
                                  {592, 466}, {700, 446}, {1054, 450}, {1196, 462}};

// Lays the bottom edge first, right corner then left, and walks the roofs from left to right, so
// the outline closes down the right side. The bottom at 575 is hidden later by the middle ground,
// which reaches 620. The broken block at x 170, with its roof at 382, gives the heights 382, 396,
// 372, 404 and 412.
std::vector<glm::vec2> Skyline() {
  std::vector<glm::vec2> p{{kFrame.x, kHorizon + 70}, {0, kHorizon + 70}};
  for (const Block& b : kCity) {
    p.push_back({b.x, b.top});
    if (b.broken) {
      p.push_back({b.x + b.w * 0.35f, b.top + 14});
      p.push_back({b.x + b.w * 0.55f, b.top - 10});
      p.push_back({b.x + b.w * 0.75f, b.top + 22});
    }
    p.push_back({b.x + b.w, b.broken ? b.top + 30 : b.top});
  }
  return p;
}

// A long flat cloud lit from below.
void Cloud(const PicturePen& pen, glm::vec2 c, float length, float thick, ui::Color top, ui::Color lit) {
  pen.Fill({{c.x - length, c.y + thick * 0.4f},
            {c.x - length * 0.6f, c.y - thick * 0.5f},
            {c.x - length * 0.1f, c.y - thick},
            {c.x + length * 0.4f, c.y - thick * 0.7f},
            {c.x + length, c.y + thick * 0.2f},
            {c.x + length * 0.5f, c.y + thick * 0.8f},
            {c.x - length * 0.4f, c.y + thick}},
           top, lit);
}

void Paratrooper(const PicturePen& pen, glm::vec2 c, float size, ui::Color canopy, ui::Color line) {
  pen.Arc(c, glm::vec2(26, 14) * size, 3.1416f, 6.2832f, canopy, true);
  const glm::vec2 body = c + glm::vec2(0, 30) * size;
  pen.Stroke({c + glm::vec2(-25, 0) * size, body, c + glm::vec2(25, 0) * size}, 1.2f, line);
  pen.Box(body - glm::vec2(2.5f, 0) * size, body + glm::vec2(2.5f, 11) * size, 1.5f * size, line);
}

}  // namespace

void DrawBackdrop(ImDrawList& list, const ui::Rect& rect, ui::Color tint) {
  // Brightness by the usual weights. A tint above 0.6, such as white at 1.0, is too light for a
  // night and gives way to the built-in blue, while {0.2, 0.3, 0.5} comes to about 0.29 and is
  // used.
  const float luma = 0.299f * tint.r + 0.587f * tint.g + 0.114f * tint.b;
  const ui::Color night =
      luma > 0.6f ? ui::Color{0.06f, 0.07f, 0.12f, 1} : ui::Color{tint.r, tint.g, tint.b, 1};
  // Only the tint's alpha reaches the pen, as its colour already acts through the night tone.
  const PicturePen pen(list, rect, kFrame, {1, 1, 1, tint.a});

  const ui::Color sky_top = Mix(night, {0.16f, 0.14f, 0.32f, 1}, 0.45f);
  const ui::Color sky_mid = Mix(night, {0.42f, 0.22f, 0.40f, 1}, 0.75f);
  const ui::Color horizon{0.90f, 0.46f, 0.26f, 1};
  const ui::Color far = Mix(night, sky_mid, 0.42f);
  const ui::Color near = Mix(night, ui::kBlack, 0.35f);

  pen.Box({0, 0}, {kFrame.x, 300}, 0, sky_top, sky_mid);
  // Starts one unit above the end of the upper band, in the colour that band ends with, so no seam
  // shows.
  pen.Box({0, 299}, {kFrame.x, kHorizon + 10}, 0, sky_mid, horizon);
  pen.Ellipse({900, kHorizon - 20}, {330, 150}, {1, 0.70f, 0.40f, 0.0f}, {1, 0.70f, 0.40f, 0.30f}, 16);
  pen.Ellipse({900, kHorizon - 24}, {54, 54}, {1, 0.92f, 0.62f, 1}, {1, 0.60f, 0.30f, 1}, 20);

  const ui::Color cloud_top = WithAlpha(Mix(sky_top, sky_mid, 0.5f), 0.85f);
  // The lower a cloud hangs, the more of the horizon's colour it is given: 0.35 at y 150, 0.5 at
  // 196, 0.7 at 262.
  Cloud(pen, {300, 196}, 240, 14, cloud_top, WithAlpha(Mix(sky_mid, horizon, 0.5f), 0.85f));
  Cloud(pen, {850, 262}, 300, 12, cloud_top, WithAlpha(Mix(sky_mid, horizon, 0.7f), 0.85f));
  Cloud(pen, {1120, 150}, 170, 9, cloud_top, WithAlpha(Mix(sky_mid, horizon, 0.35f), 0.8f));

  // The transport and its drop, high over the front.
  const ui::Color silhouette = Mix(night, sky_top, 0.25f);
  pen.Fill({{250, 118}, {380, 112}, {398, 118}, {384, 125}, {262, 126}, {240, 122}}, silhouette);
  pen.Fill({{246, 120}, {256, 96}, {268, 96}, {270, 119}}, silhouette);
  pen.Fill({{300, 121}, {350, 121}, {318, 134}}, silhouette);
  Paratrooper(pen, {520, 176}, 1.0f, Mix(silhouette, sky_mid, 0.25f), silhouette);
  Paratrooper(pen, {610, 120}, 0.75f, Mix(silhouette, sky_mid, 0.2f), silhouette);
  Paratrooper(pen, {700, 220}, 0.9f, Mix(silhouette, sky_mid, 0.3f), silhouette);

  // The city burns: fire behind the blocks, smoke rising over them.
  pen.Ellipse({510, kHorizon - 40}, {120, 60}, {1, 0.45f, 0.15f, 0.0f}, {1, 0.50f, 0.18f, 0.65f}, 12);
  pen.Ellipse({1140, kHorizon - 30}, {70, 40}, {1, 0.45f, 0.15f, 0.0f}, {1, 0.50f, 0.18f, 0.5f}, 10);
  // Each puff is x, y, half-width and alpha. The first three climb from the left fire, wider and
  // thinner as they drift right; the skyline, painted afterwards, hides their base.
  for (const glm::vec4 puff : {glm::vec4{500, 410, 28, 0.20f}, glm::vec4{522, 356, 40, 0.14f},
                               glm::vec4{552, 298, 50, 0.09f}, glm::vec4{1150, 390, 26, 0.13f}}) {
    const ui::Color smoke = WithAlpha(Mix(night, sky_mid, 0.3f), puff.w);
    pen.Ellipse({puff.x, puff.y}, {puff.z, puff.z * 0.6f}, smoke, smoke, 10);
  }
  const std::vector<glm::vec2> skyline = Skyline();
  pen.Fill(skyline, Mix(far, sky_mid, 0.25f), far);
  for (glm::vec2 w : kWindows) pen.Box(w, w + glm::vec2(6, 8), 0, {1, 0.78f, 0.42f, 0.85f});

  // The front line: rolling ground, a watchtower, a barbed-wire fence, flat silhouettes against the sky.
  const ui::Color mid = Mix(night, far, 0.45f);
  pen.Fill({{0, 540},
            {180, 522},
            {400, 536},
            {640, 518},
            {900, 534},
            {1120, 520},
            {1280, 530},
            {1280, 620},
            {0, 620}},
           mid, near);
  // The near ground covers the flat lower edge of the middle ground at 620, so it has to come
  // second.
  pen.Fill({{0, 566},
            {130, 552},
            {280, 572},
            {430, 558},
            {580, 582},
            {720, 566},
            {880, 586},
            {1020, 562},
            {1160, 576},
            {1280, 558},
            {1280, 720},
            {0, 720}},
           near);
  pen.Band({150, 556}, {168, 470}, 4, near);
  pen.Band({202, 556}, {184, 470}, 4, near);
  pen.Band({156, 520}, {196, 500}, 2.5f, near);
  pen.Box({158, 442}, {194, 474}, 2, near);
  pen.Fill({{150, 444}, {202, 444}, {176, 424}}, near);
  pen.Box({166, 452}, {186, 462}, 0, {1, 0.72f, 0.38f, 0.7f});

  // Seven posts from 780 to 1260, their ground line rising from 578 to 563.6. The wire is
  // collected on the way, 6 below each post's top, and drawn once as a single line through them
  // all.
  std::vector<glm::vec2> wire;
  for (float x = 780; x <= 1260; x += 80) {
    const float ground = 578 - (x - 780) * 0.03f;
    pen.Box({x - 2.5f, ground - 36}, {x + 2.5f, ground + 6}, 0, near);
    wire.push_back({x, ground - 30});
  }
  pen.Stroke(wire, 1.6f, near);
}

}  // namespace app::desktop
