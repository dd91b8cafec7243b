/*
 * Turns shapes given in a picture's own units into triangles in an ImGui draw list. Ellipse, Arc,
 * Box, Band and Capsule build an outline in units and hand it to Fill, while Stroke goes to
 * ImGui's polyline. Fill maps the points to window pixels with At, tints the colours, has
 * Triangulate cut the outline up and writes vertices and indices itself. What it writes must match
 * what it reserved, so the reservations and the write loops change together. A pen keeps a plain
 * pointer to the draw list, which must outlive it.
 */
#include "app/desktop/picture_pen.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "app/desktop/draw_util.h"

namespace app::desktop {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFringe = 1.0f;  // the anti-aliased rim, in window pixels

float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// Twice the signed area: positive when the points run clockwise on the screen (y down).
float SignedArea(std::span<const glm::vec2> p) {
  float area = 0;
  // `j` trails `i` from the last point, so the closing edge counts too. The square (0,0), (1,0),
  // (1,1), (0,1) sums 0 + 0 + 1 + 1 = 2.
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += Cross(p[j], p[i]);
  return area;
}

// Needs a, b, c clockwise. A point exactly on an edge counts as inside, so a vertex touching a
// candidate ear blocks it.
bool Inside(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a clockwise simple polygon: the triangles as index triples.
void Triangulate(std::span<const glm::vec2> p, std::vector<int>& triangles) {
  // Indices into `p` still to be cut, in outline order; erasing one makes its two neighbours
  // adjacent.
  std::vector<int> left(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) left[i] = static_cast<int>(i);
  std::size_t guard = 0;
  while (left.size() > 3 && guard < 2 * p.size() * p.size()) {
    const std::size_t n = left.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n && !clipped; ++i) {
      const int ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
      const glm::vec2 a = p[ia], b = p[ib], c = p[ic];
      // Straight corners are skipped as well, since their triangle would have no area.
      if (Cross(b - a, c - b) <= 0) continue;  // a reflex corner is no ear
      bool empty = true;
      for (int k : left)
        if (k != ia && k != ib && k != ic && Inside(p[k], a, b, c)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      // The triple holds indices into `p`, not positions in `left`, so Fill can map it straight to
      // its vertices.
      triangles.insert(triangles.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break;  // not simple after all: fan the rest rather than drop it
    ++guard;
  }
  // Normally three corners are left and this adds the last triangle. With or without a fan, n
  // points give n - 2 triangles.
  for (std::size_t i = 1; i + 1 < left.size(); ++i)
    triangles.insert(triangles.end(), {left[0], left[i], left[i + 1]});
}

ImU32 Packed(ui::Color c) {
  return ToImU32(c);
}

bool IsUpright(std::span<const glm::vec2> p) {
  if (p.size() != 4) return false;
  // Each edge must be level or plumb to within a hundredth of a pixel; a rectangle from a turned
  // pen fails here and gets the rim.
  for (std::size_t i = 0, j = 3; i < 4; j = i++)
    if (std::fabs(p[i].x - p[j].x) > 0.01f && std::fabs(p[i].y - p[j].y) > 0.01f) return false;
  return true;
}

}  // namespace

// `t` is not clamped, so values outside 0 to 1 extrapolate; opacity is mixed like the other
// channels.
ui::Color Mix(ui::Color a, ui::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

ui::Color WithAlpha(ui::Color c, float a) {
  c.a = a;
  return c;
}

PicturePen::PicturePen(ImDrawList& list, const ui::Rect& rect, glm::vec2 frame, ui::Color tint)
    : list_(&list), tint_(tint) {
  // The tighter axis sets the scale and the other is centred: a 100 x 100 frame in a 200 x 100
  // rect gets scale 1 and starts 50 pixels in. Both frame sides must be above zero.
  scale_ = std::min(rect.w / frame.x, rect.h / frame.y);
  origin_ = {rect.x + (rect.w - frame.x * scale_) / 2, rect.y + (rect.h - frame.y * scale_) / 2};
}

PicturePen PicturePen::Within(glm::vec2 at, float units, float angle) const {
  PicturePen pen = *this;
  pen.origin_ = At(at);
  pen.scale_ = scale_ * units;
  const float c = std::cos(angle), s = std::sin(angle);
  // Both axes are built from this pen's axes, so turns add up when pens are nested. At a quarter
  // turn the new x axis is this pen's y axis, which points down the screen.
  pen.axis_x_ = axis_x_ * c + axis_y_ * s;
  pen.axis_y_ = axis_y_ * c - axis_x_ * s;
  return pen;
}

PicturePen PicturePen::Coarser(float pixels) const {
  PicturePen pen = *this;
  pen.tolerance_ = pixels;
  return pen;
}

// A chord spanning twice the angle `step` strays r * (1 - cos(step)) from the circle; solving that
// for the tolerance gives the step. At 50 pixels and a tolerance of 0.5, acos(0.99) is about
// 0.1415 and the full turn takes 23 segments. The radius is floored at one pixel to keep the
// division sound.
int PicturePen::SegmentsFor(float radius) const {
  const float r = std::max(radius * scale_, 1.0f);
  const float step = std::acos(std::clamp(1 - tolerance_ / r, -1.0f, 1.0f));
  return std::clamp(static_cast<int>(std::ceil(kPi / step)), 6, 28);
}

void PicturePen::Fill(std::span<const glm::vec2> unit_points, ui::Color top, ui::Color bottom) const {
  if (unit_points.size() < 3) return;
  top = Multiply(top, tint_);
  bottom = Multiply(bottom, tint_);
  if (top.a <= 0.002f && bottom.a <= 0.002f) return;
  std::vector<glm::vec2> p;
  p.reserve(unit_points.size());
  // Points are compared after mapping to pixels; a repeated one would make an edge of no length,
  // which has no normal.
  for (glm::vec2 u : unit_points)
    if (p.empty() || glm::vec2(At(u) - p.back()) != glm::vec2(0)) p.push_back(At(u));
  if (p.size() > 3 && p.front() == p.back()) p.pop_back();
  if (p.size() < 3) return;
  // The ear test and the outward normals below both rely on clockwise order.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  std::vector<int> triangles;
  triangles.reserve(3 * p.size());
  Triangulate(p, triangles);

  float y0 = p[0].y, y1 = p[0].y;
  for (glm::vec2 q : p) y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
  // The shading follows window height, not the pen's axes, so a turned part is still lit from the
  // top of the screen. With y from 10 to 30, a point at 15 gets t = 0.25; a flat shape takes
  // `top`.
  const auto colour_at = [&](float y) {
    const float t = y1 > y0 ? std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f) : 0.0f;
    return ui::Color{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                     top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
  };

  const int n = static_cast<int>(p.size());
  const ImVec2 uv = list_->_Data->TexUvWhitePixel;
  if (IsUpright(p)) {
    // An upright rectangle's edges show no steps: no rim needed.
    list_->PrimReserve(6, 4);
    // Read after PrimReserve, which may start a new vertex offset and reset the index, and before
    // PrimWriteVtx, which advances it.
    const auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    for (glm::vec2 q : p) list_->PrimWriteVtx(ImVec2(q.x, q.y), uv, Packed(colour_at(q.y)));
    for (int k : {0, 1, 2, 0, 2, 3}) list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + k));
    return;
  }
  // Like ImGui's own convex fill: an inner ring of vertices half a pixel in, an outer ring half a pixel out
  // that fades to nothing, the inside triangulated.
  list_->PrimReserve(static_cast<int>(triangles.size()) + 6 * n, 2 * n);
  const auto base = static_cast<unsigned>(list_->_VtxCurrentIdx);
  std::vector<glm::vec2> normals(p.size());
  for (int i = 0, j = n - 1; i < n; j = i++) {
    glm::vec2 d = p[i] - p[j];
    const float len = std::hypot(d.x, d.y);
    d = len > 0 ? d / len : glm::vec2(0);
    // The normal of the edge from j to i. Clockwise with y down it points outward: a top edge
    // running right, (1, 0), gives (0, -1).
    normals[j] = {d.y, -d.x};
  }
  for (int i = 0; i < n; ++i) {
    const glm::vec2 a = normals[(i + n - 1) % n], b = normals[i];
    // Dividing the mean normal by its squared length moves both edges by the full distance. At a
    // right angle the mean (-0.5, -0.5) becomes (-1, -1). The floor of 0.2 limits the result to
    // about 2.24 times an edge's own offset.
    glm::vec2 m = (a + b) * 0.5f;
    const float len2 = m.x * m.x + m.y * m.y;
    m *= 1.0f / std::max(len2, 0.2f);  // a sharp corner's rim stays short
    const glm::vec2 inner = p[i] - m * (kFringe * 0.5f), outer = p[i] + m * (kFringe * 0.5f);
    const ui::Color c = colour_at(p[i].y);
    // The outer vertex keeps the colour and loses only its opacity, so the rim does not darken as
    // it fades.
    ui::Color clear = c;
    clear.a = 0;
    list_->PrimWriteVtx(ImVec2(inner.x, inner.y), uv, Packed(c));
    list_->PrimWriteVtx(ImVec2(outer.x, outer.y), uv, Packed(clear));
  }
  // Point k owns vertices 2k (inner) and 2k + 1 (outer); the interior uses the inner ones alone.
  for (int k : triangles) list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 * static_cast<unsigned>(k)));
  // Two triangles per edge join the rings, the 6 * n indices reserved above.
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const auto in_i = static_cast<ImDrawIdx>(base + 2 * i), out_i = static_cast<ImDrawIdx>(base + 2 * i + 1);
    const auto in_j = static_cast<ImDrawIdx>(base + 2 * j), out_j = static_cast<ImDrawIdx>(base + 2 * j + 1);
    for (ImDrawIdx idx : {in_i, in_j, out_j, out_j, out_i, in_i}) list_->PrimWriteIdx(idx);
  }
}

void PicturePen::Ellipse(glm::vec2 centre, glm::vec2 radii, ui::Color top, ui::Color bottom,
                         int segments) const {
  // A count of 1 or 2 cannot make a polygon and is also replaced by the computed one.
  const int n = segments > 2 ? segments : SegmentsFor(std::max(radii.x, radii.y));
  std::vector<glm::vec2> p(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    p[static_cast<std::size_t>(i)] = centre + glm::vec2(std::cos(a) * radii.x, std::sin(a) * radii.y);
  }
  Fill(p, top, bottom);
}

void PicturePen::Arc(glm::vec2 centre, glm::vec2 radii, float from, float to, ui::Color color,
                     bool chord) const {
  // The arc takes its share of a full turn's segments, rounded down: a quarter of 23 gives 5.
  const int n = std::max(2, static_cast<int>(static_cast<float>(SegmentsFor(std::max(radii.x, radii.y))) *
                                             std::fabs(to - from) / (2 * kPi)));
  std::vector<glm::vec2> p;
  p.reserve(static_cast<std::size_t>(n) + 2);
  // A full turn leaves the centre out, as it would cut a slit into the ellipse.
  if (!chord && std::fabs(to - from) < 2 * kPi - 0.01f) p.push_back(centre);
  for (int i = 0; i <= n; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
    p.push_back(centre + glm::vec2(std::cos(a) * radii.x, std::sin(a) * radii.y));
  }
  Fill(p, color);
}

void PicturePen::Box(glm::vec2 min, glm::vec2 max, float round, ui::Color top, ui::Color bottom) const {
  round = std::min({round, (max.x - min.x) / 2, (max.y - min.y) / 2});
  if (round * scale_ < 3.0f) {  // corners this small look square anyway
    Fill({min, {max.x, min.y}, max, {min.x, max.y}}, top, bottom);
    return;
  }
  // One to three segments per corner; with one, the corner is a single straight cut.
  const int per_corner = std::clamp(SegmentsFor(round) / 5, 1, 3);
  std::vector<glm::vec2> p;
  p.reserve(4 * static_cast<std::size_t>(per_corner + 1));
  const glm::vec2 centres[] = {{max.x - round, min.y + round},
                               {max.x - round, max.y - round},
                               {min.x + round, max.y - round},
                               {min.x + round, min.y + round}};
  // Corners go clockwise from the top right, each sweeping a quarter turn that starts where the
  // last one ended, at -90 degrees for the first. The straight sides come from joining one
  // corner's last point to the next one's first.
  for (int corner = 0; corner < 4; ++corner)
    for (int i = 0; i <= per_corner; ++i) {
      const float a =
          -kPi / 2 +
          kPi / 2 * (static_cast<float>(corner) + static_cast<float>(i) / static_cast<float>(per_corner));
      p.push_back(centres[corner] + glm::vec2(std::cos(a), std::sin(a)) * round);
    }
  Fill(p, top, bottom);
}

void PicturePen::Band(glm::vec2 a, glm::vec2 b, float width, ui::Color color) const {
  glm::vec2 d = b - a;
  const float len = std::hypot(d.x, d.y);
  if (len <= 0) return;
  const glm::vec2 n = glm::vec2(-d.y, d.x) / len * (width / 2);
  Fill({a + n, b + n, b - n, a - n}, color);
}

void PicturePen::Capsule(glm::vec2 a, glm::vec2 b, float width, ui::Color color) const {
  glm::vec2 d = b - a;
  const float len = std::hypot(d.x, d.y);
  // Without a length there is no direction to build the sides from, and the two round ends
  // coincide.
  if (len <= 0) return Circle(a, width / 2, color);
  d /= len;
  const glm::vec2 n{-d.y, d.x};
  const float r = width / 2;
  const int half = std::max(2, SegmentsFor(r) / 4);
  std::vector<glm::vec2> p;
  p.reserve(2 * static_cast<std::size_t>(half) + 2);
  // The cap at b runs from the +n side round to -n, the one at a from -n back to +n, so the points
  // form one uncrossed outline.
  for (int end = 0; end < 2; ++end) {
    const glm::vec2 c = end == 0 ? b : a;
    const glm::vec2 side = end == 0 ? n : -n, ahead = end == 0 ? d : -d;
    for (int i = 0; i <= half; ++i) {
      const float t = kPi * static_cast<float>(i) / static_cast<float>(half);
      p.push_back(c + (side * std::cos(t) + ahead * std::sin(t)) * r);
    }
  }
  Fill(p, color);
}

void PicturePen::Stroke(std::span<const glm::vec2> points, float width, ui::Color color, bool closed) const {
  if (points.size() < 2) return;
  std::vector<ImVec2> p;
  p.reserve(points.size());
  for (glm::vec2 u : points) {
    const glm::vec2 w = At(u);
    p.emplace_back(w.x, w.y);
  }
  // The tint is applied here because this path does not pass through Fill.
  list_->AddPolyline(p.data(), static_cast<int>(p.size()), Packed(Multiply(color, tint_)),
                     closed ? ImDrawFlags_Closed : ImDrawFlags_None, std::max(1.0f, width * scale_));
}

}  // namespace app::desktop
