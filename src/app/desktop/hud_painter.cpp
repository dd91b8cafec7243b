/*
 * Turns a HudView into ImGui draw calls in two steps. MarksOf works out strengths and the
 * crosshair gap from the view and a clock, without drawing; Paint then draws with them. What
 * surrounds the centre is sized from the window, while the health and ammunition panels are laid
 * out on the canvas and pass through the mapping. The order of the calls in Paint is the stacking
 * order, from the vignette at the bottom to the fade on top.
 */
#include "app/desktop/hud_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include <imgui.h>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "app/desktop/draw_util.h"

namespace app::desktop {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr ui::Color kInk{1, 1, 1, 0.92f};
constexpr ui::Color kOutline{0, 0, 0, 0.6f};
constexpr ui::Color kKill{0.95f, 0.12f, 0.1f, 1};
constexpr ui::Color kDamage{0.9f, 0.08f, 0.05f, 0.85f};
constexpr ui::Color kPanel{0, 0, 0, 0.45f};
constexpr float kCrosshairArm = 9;
constexpr float kRestingGap = 4;

float FadingOut(double since, double lasts) {
  // Written as a negation so that NaN gives 0 as well; an event that never happened has an
  // infinite age and also ends here. Otherwise the strength falls in a straight line: 0.1 s into
  // 0.2 s gives 0.5.
  if (!(since < lasts)) return 0;
  return static_cast<float>(1.0 - since / lasts);
}

ImVec2 At(glm::vec2 centre, float angle, float radius) {
  return {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)};
}

// A line with a dark edge, so that it reads on the sky and on the ground alike.
void OutlinedLine(ImDrawList& list, ImVec2 a, ImVec2 b, ui::Color ink, float thickness, float alpha) {
  // Two pixels thicker than the ink, which leaves a dark edge of one pixel on either side.
  list.AddLine(a, b, ToImU32(kOutline, alpha), thickness + 2);
  list.AddLine(a, b, ToImU32(ink, alpha), thickness);
}

void Crosshair(ImDrawList& list, glm::vec2 c, float gap) {
  const float arm = kCrosshairArm;
  const ImVec2 ends[4][2] = {{{c.x + gap, c.y}, {c.x + gap + arm, c.y}},
                             {{c.x - gap, c.y}, {c.x - gap - arm, c.y}},
                             {{c.x, c.y + gap}, {c.x, c.y + gap + arm}},
                             {{c.x, c.y - gap}, {c.x, c.y - gap - arm}}};
  for (const auto& e : ends) OutlinedLine(list, e[0], e[1], kInk, 2, 1);
  list.AddRectFilled({c.x - 2, c.y - 2}, {c.x + 2, c.y + 2}, ToImU32(kOutline));
  list.AddRectFilled({c.x - 1, c.y - 1}, {c.x + 1, c.y + 1}, ToImU32(kInk));
}

void Marker(ImDrawList& list, glm::vec2 c, float inner, float outer, ui::Color ink, float thickness,
            float alpha) {
  for (int i = 0; i < 4; ++i) {
    // The diagonals at 45, 135, 225 and 315 degrees make an X that stays clear of the crosshair's
    // arms.
    const float angle = kPi / 4 + static_cast<float>(i) * kPi / 2;
    OutlinedLine(list, At(c, angle, inner), At(c, angle, outer), ink, thickness, alpha);
  }
}

void DamageArc(ImDrawList& list, glm::vec2 c, float radius, float bearing_degrees, float alpha) {
  // Bearing 0 is up the screen (ahead), 90 to the right; ImGui's angles start at +x and turn clockwise.
  const float middle = glm::radians(bearing_degrees) - kPi / 2;
  // The arc spans 56 degrees: a bearing of 90 has its middle at angle 0 and runs from -28 to 28,
  // on the right of the centre.
  const float half_width = glm::radians(28.0f);
  list.PathArcTo({c.x, c.y}, radius, middle - half_width, middle + half_width, 24);
  list.PathStroke(ToImU32(kDamage, alpha), 0, radius * 0.045f);
}

// Red that grows towards every edge of the screen.
void Vignette(ImDrawList& list, glm::vec2 size, float alpha) {
  const ImU32 edge = ToImU32({0.75f, 0, 0, 1}, alpha);
  // The same red with no alpha, so that the strips fade out without shifting in hue.
  const ImU32 clear = ToImU32({0.75f, 0, 0, 0});
  const float depth = 0.2f * std::min(size.x, size.y);
  // ImGui takes the corner colours clockwise from the upper left. The strips overlap in the
  // corners of the screen, where the red is therefore stronger.
  list.AddRectFilledMultiColor({0, 0}, {size.x, depth}, edge, edge, clear, clear);
  list.AddRectFilledMultiColor({0, size.y - depth}, {size.x, size.y}, clear, clear, edge, edge);
  list.AddRectFilledMultiColor({0, 0}, {depth, size.y}, edge, clear, clear, edge);
  list.AddRectFilledMultiColor({size.x - depth, 0}, {size.x, size.y}, clear, edge, edge, clear);
}

ui::Color HealthColour(float share) {
  if (share > 0.5f) return {0.35f, 0.85f, 0.35f, 1};
  if (share > kLowHealthShare) return {0.95f, 0.8f, 0.2f, 1};
  return {0.95f, 0.2f, 0.15f, 1};
}

}  // namespace

HudMarks MarksOf(const HudView& hud, float window_height, double seconds) {
  HudMarks m;
  if (!hud.shown) return m;
  // The arms sit where a shot at the edge of the spread cone would land on the screen.
  const float half_view = glm::radians(std::clamp(hud.fieldOfView, 1.0f, 179.0f)) / 2;
  // The clamps keep both tangents finite and the divisor above zero.
  const float spread = glm::radians(std::clamp(hud.spreadDegrees, 0.0f, 60.0f));
  // Projects the spread angle onto the screen: with a 90 degree view, 720 high, a spread of 5
  // degrees gives 4 + 0.0875 * 360, about 35.5 pixels. No spread leaves the resting gap.
  m.crosshairGap = kRestingGap + std::tan(spread) / std::tan(half_view) * window_height / 2;
  m.killMarker = FadingOut(hud.sinceKill, kKillMarkerSeconds);
  // A hit shows only when no kill marker is left, so the two never overlap.
  if (m.killMarker == 0) m.hitMarker = FadingOut(hud.sinceHit, kHitMarkerSeconds);
  m.damageArc = FadingOut(hud.sinceDamage, kDamageArcSeconds);
  // Nothing pulses once the hit points are gone.
  if (hud.maxHitPoints > 0 && hud.hitPoints > 0 && hud.hitPoints < kLowHealthShare * hud.maxHitPoints) {
    // Squaring the 0.8 Hz sine below makes 1.6 pulses a second, with a strength between 0.45 and
    // 0.7.
    const float beat = static_cast<float>(std::sin(seconds * 2 * std::numbers::pi * 0.8));
    m.lowHealth = 0.45f + 0.25f * beat * beat;
  }
  return m;
}

void HudPainter::Paint(ImDrawList& list, const HudView& hud, const CanvasMapping& mapping, glm::vec2 size,
                       double seconds) const {
  if (!hud.shown) return;
  const HudMarks marks = MarksOf(hud, size.y, seconds);
  // Whole coordinates keep the thin crosshair lines sharp: a width of 1281 gives 640, not 640.5.
  const glm::vec2 centre = glm::floor(size / 2.0f);
  // ToWindow scales the rectangles; corner radii and text heights have to be scaled by hand.
  const float s = mapping.scale;

  if (marks.lowHealth > 0) Vignette(list, size, marks.lowHealth);
  if (marks.damageArc > 0)
    DamageArc(list, centre, 0.42f * std::min(size.x, size.y), hud.damageBearingDegrees, marks.damageArc);
  if (hud.firstPerson && hud.crosshair) {
    Crosshair(list, centre, marks.crosshairGap);
    if (marks.killMarker > 0)
      Marker(list, centre, marks.crosshairGap + 6, marks.crosshairGap + 26, kKill, 3.5f, marks.killMarker);
    if (marks.hitMarker > 0)
      Marker(list, centre, marks.crosshairGap + 4, marks.crosshairGap + 14, kInk, 2, marks.hitMarker);
  }

  // Health, bottom left of the canvas.
  if (hud.maxHitPoints > 0) {
    // Clamped so that hit points above the maximum do not push the bar out of its frame.
    const float share = std::clamp(hud.hitPoints / hud.maxHitPoints, 0.0f, 1.0f);
    const ui::Rect panel = mapping.ToWindow(ui::Rect{28, 652, 300, 44});
    const ui::Rect bar = mapping.ToWindow(ui::Rect{40, 664, 200, 20});
    list.AddRectFilled(Min(panel), Max(panel), ToImU32(kPanel), 6 * s);
    list.AddRectFilled(Min(bar), Max(bar), ToImU32({1, 1, 1, 0.15f}));
    list.AddRectFilled(Min(bar), {bar.x + bar.w * share, bar.y + bar.h}, ToImU32(HealthColour(share)));
    const ui::Rect number = mapping.ToWindow(ui::Rect{248, 656, 72, 36});
    // Rounded up, so that a player with 0.4 left reads 1 and not 0.
    DrawTextIn(list, window_, number, std::to_string(static_cast<int>(std::ceil(hud.hitPoints))), kInk,
               28 * s, ui::TextAlign::Right, true);
  }

  // Ammunition and the weapon's name, bottom right.
  if (hud.armed) {
    const ui::Rect panel = mapping.ToWindow(ui::Rect{992, 612, 260, 84});
    list.AddRectFilled(Min(panel), Max(panel), ToImU32(kPanel), 6 * s);
    DrawTextIn(list, window_, mapping.ToWindow(ui::Rect{1004, 616, 236, 28}), hud.weaponName, kInk, 20 * s,
               ui::TextAlign::Right, true);
    // Stays empty for a melee weapon that is not reloading, and DrawTextIn draws nothing for an
    // empty text.
    std::string rounds;
    if (hud.reloading)
      rounds = "Reloading";
    else if (!hud.melee)
      rounds = std::to_string(hud.clip) + " / " + std::to_string(hud.spare);
    // Red marks an empty clip, but not while the reload that fills it is under way.
    const ui::Color ink = !hud.melee && !hud.reloading && hud.clip == 0 ? kKill : kInk;
    DrawTextIn(list, window_, mapping.ToWindow(ui::Rect{1004, 646, 236, 44}), rounds, ink, 36 * s,
               ui::TextAlign::Right, true);
  }

  // Comes last, so that the fade also covers the panels and markers.
  if (hud.fade > 0)
    list.AddRectFilled({0, 0}, {size.x, size.y}, ToImU32(ui::kBlack, std::min(hud.fade, 1.0f)));
}

}  // namespace app::desktop
