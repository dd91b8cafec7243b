/*
 * Converts UI colours and rectangles into the forms ImGui draws with, and lays out text.
 * DrawTextIn takes its lines from BreakText and places them by the font and pixel size that came
 * with them, so wrapping, measuring and drawing agree. The lines are views into the caller's text,
 * which must outlive them.
 */
#include "app/desktop/draw_util.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "app/desktop/desktop_window.h"

namespace app::desktop {

ImU32 ToImU32(ui::Color c, float alpha) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

ui::Color Multiply(ui::Color a, ui::Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

ui::Color Shade(ui::Color c, float amount) {
  const float target = amount > 0 ? 1.0f : 0.0f;
  // The share of the way to the target: -0.25 takes a channel of 0.8 to 0.8 - 0.8 * 0.25 = 0.6.
  // Alpha stays as it was.
  const float t = std::min(1.0f, std::abs(amount));
  return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t, c.a};
}

ui::Color ContrastOn(ui::Color bg) {
  // Green weighs most: pure yellow (0.886) gets dark ink, pure green (0.587) still gets white.
  const float luma = 0.299f * bg.r + 0.587f * bg.g + 0.114f * bg.b;
  return luma > 0.6f ? ui::Color{0.08f, 0.08f, 0.1f, 1} : ui::kWhite;
}

ImVec2 Min(const ui::Rect& r) {
  return {r.x, r.y};
}
ImVec2 Max(const ui::Rect& r) {
  return {r.x + r.w, r.y + r.h};
}
ui::Rect Inset(const ui::Rect& r, float by) {
  return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}

ui::Rect ScaledAbout(const ui::Rect& r, float f) {
  const glm::vec2 c = r.center();
  return {c.x - r.w * f / 2, c.y - r.h * f / 2, r.w * f, r.h * f};
}

float TextLines::width() const {
  float widest = 0;
  for (std::string_view line : lines)
    if (!line.empty())
      widest =
          std::max(widest, font->CalcTextSizeA(pixels, FLT_MAX, 0, line.data(), line.data() + line.size()).x);
  return widest;
}

TextLines BreakText(const DesktopWindow& window, std::string_view text, float pixels, float width) {
  TextLines broken{window.FontFor(pixels), pixels, {}};
  ImFont* font = broken.font;
  const float scale = pixels / font->FontSize;
  // At least one font size wide, so a zero or negative width still leaves room to wrap in.
  const float wrap = std::max(width, pixels);
  std::size_t start = 0;
  // `<=` lets a trailing break give a last empty line: "a\n" yields "a", then an empty line at
  // start 2.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const char* begin = text.data() + start;
    const char* stop = text.data() + end;
    while (begin < stop) {
      const char* cut = font->CalcWordWrapPositionA(scale, begin, stop, wrap);
      if (cut == begin) cut = begin + 1;  // a word wider than the rect: one character at least
      broken.lines.emplace_back(begin, static_cast<std::size_t>(cut - begin));
      begin = cut;
      while (begin < stop && *begin == ' ') ++begin;
    }
    // Blank lines are kept because height() counts them.
    if (end == start) broken.lines.emplace_back(text.data() + start, 0);
    start = end + 1;
  }
  return broken;
}

void DrawTextIn(ImDrawList& list, const DesktopWindow& window, const ui::Rect& rect, std::string_view text,
                ui::Color color, float pixels, ui::TextAlign align, bool shadow) {
  if (text.empty() || pixels < 1) return;
  const TextLines broken = BreakText(window, text, pixels, rect.w);
  const float line_height = broken.lineHeight();
  // The last term centres the glyphs in their line: at 20 pixels a line is 23 high, so text starts
  // 1.5 lower.
  float y = rect.y + (rect.h - broken.height()) / 2 + (line_height - pixels) / 2;
  const ImU32 ink = ToImU32(color);
  // The shadow's alpha follows the text's, so both fade together.
  const ImU32 shade = ToImU32({0, 0, 0, 0.55f * color.a});
  for (std::string_view line : broken.lines) {
    if (line.empty()) {
      y += line_height;
      continue;
    }
    const char* b = line.data();
    const char* e = b + line.size();
    const float width = broken.font->CalcTextSizeA(pixels, FLT_MAX, 0, b, e).x;
    float x = rect.x;
    if (align == ui::TextAlign::Centre) x = rect.x + (rect.w - width) / 2;
    if (align == ui::TextAlign::Right) x = rect.x + rect.w - width;
    if (shadow)
      list.AddText(broken.font, pixels, ImVec2(x + pixels * 0.06f, y + pixels * 0.08f), shade, b, e);
    list.AddText(broken.font, pixels, ImVec2(x, y), ink, b, e);
    y += line_height;
  }
}

}  // namespace app::desktop
