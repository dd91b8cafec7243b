/*
 * Draws a prepared MinimapView into an ImGui draw list: a disc with two rings, a dot for each
 * blip, and the player's arrow on top in the centre. Blip positions arrive in metres relative to
 * the player and already turned to the view, so painting only scales them and flips the vertical
 * axis.
 */
#include <algorithm>

#include <imgui.h>

#include "app/desktop/draw_util.h"
#include "app/desktop/hud_painter.h"

namespace app::desktop {
namespace {

constexpr ui::Color kDisc{0.04f, 0.06f, 0.05f, 0.82f};
constexpr ui::Color kRing{0.75f, 0.85f, 0.75f, 0.22f};
constexpr ui::Color kRim{0.75f, 0.85f, 0.75f, 0.55f};
constexpr ui::Color kPlayer{1, 1, 1, 1};
constexpr ui::Color kDotEdge{0, 0, 0, 0.8f};

ui::Color ColourOf(shooter::MarkerKind kind) {
  switch (kind) {
    case shooter::MarkerKind::Enemy:
      return {0.95f, 0.15f, 0.1f, 1};
    case shooter::MarkerKind::Objective:
      return {1.0f, 0.85f, 0.1f, 1};
    case shooter::MarkerKind::Pickup:
      return {0.25f, 0.9f, 0.3f, 1};
    case shooter::MarkerKind::Ally:
      return {0.3f, 0.6f, 1.0f, 1};
  }
  // Reached only by a value outside the enumerators above; such a marker is drawn white.
  return kPlayer;
}

}  // namespace

void HudPainter::PaintMinimap(ImDrawList& list, const MinimapView& map, const CanvasMapping& mapping) const {
  if (!map.shown) return;
  const ui::Rect r = mapping.ToWindow(map.rect);
  const ImVec2 c(r.x + r.w / 2, r.y + r.h / 2);
  const float s = mapping.scale;
  // The margin keeps the rim's stroke inside the panel: a 200 by 160 window rect at scale 1 gives
  // 80 - 3 = 77 pixels.
  const float radius = std::min(r.w, r.h) / 2 - 3 * s;
  if (radius <= 0) return;
  // Blips near the range limit have dots that reach past the rim; the clip cuts them at the
  // panel's edge. It must be matched by the PopClipRect at the end.
  list.PushClipRect(Min(r), Max(r), true);

  list.AddCircleFilled(c, radius, ToImU32(kDisc), 48);
  list.AddCircle(c, radius / 2, ToImU32(kRing), 40, 1);
  list.AddCircle(c, radius, ToImU32(kRim), 48, 1.5f * s);

  // With a radius of 77 pixels and a range of 40 metres this is 1.925, so a blip 20 metres ahead
  // sits 38.5 pixels above the centre.
  const float per_metre = radius / MinimapView::kRangeMetres;
  const float dot = std::max(2.5f, 4 * s);
  for (const MinimapBlip& blip : map.blips) {
    const ImVec2 p(c.x + blip.at.x * per_metre, c.y - blip.at.y * per_metre);
    list.AddCircleFilled(p, dot + 1, ToImU32(kDotEdge), 12);
    list.AddCircleFilled(p, dot, ToImU32(ColourOf(blip.kind)), 12);
  }

  // The player: an arrow pointing up the map, the way the view faces.
  const float a = std::max(5.0f, 8 * s);
  const ImVec2 tip(c.x, c.y - a), left(c.x - a * 0.7f, c.y + a * 0.7f), notch(c.x, c.y + a * 0.3f),
      right(c.x + a * 0.7f, c.y + a * 0.7f);
  const ImVec2 outline[] = {tip, right, notch, left};
  // Stroked before the fill, so the white triangles cover the inner half of the line and leave a
  // dark edge outside.
  list.AddPolyline(outline, 4, ToImU32(kDotEdge), ImDrawFlags_Closed, 2.5f);
  // Two triangles: the notched arrow is not convex.
  list.AddTriangleFilled(tip, right, notch, ToImU32(kPlayer));
  list.AddTriangleFilled(tip, notch, left, ToImU32(kPlayer));

  list.PopClipRect();
}

}  // namespace app::desktop
