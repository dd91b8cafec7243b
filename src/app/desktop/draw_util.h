#pragma once

#include <string_view>
#include <vector>

#include <imgui.h>

#include "platform/ui/color.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace app::desktop {

class DesktopWindow;

// Small drawing helpers shared by the painters, in window coordinates.
ImU32 ToImU32(ui::Color c, float alpha = 1);
ui::Color Multiply(ui::Color a, ui::Color b);
// Towards white (amount > 0) or black (amount < 0).
ui::Color Shade(ui::Color c, float amount);
// Black or white, whichever reads on `background`.
ui::Color ContrastOn(ui::Color background);
ImVec2 Min(const ui::Rect& r);
ImVec2 Max(const ui::Rect& r);
ui::Rect Inset(const ui::Rect& r, float by);
ui::Rect ScaledAbout(const ui::Rect& r, float factor);

// A text broken into the lines it is drawn in: explicit line breaks, then wrapped at `width`.
struct TextLines {
  ImFont* font = nullptr;
  float pixels = 0;
  std::vector<std::string_view> lines;
  float lineHeight() const { return pixels * 1.15f; }
  float height() const { return lineHeight() * static_cast<float>(lines.size()); }
  // The widest line.
  float width() const;
};
TextLines BreakText(const DesktopWindow& window, std::string_view text, float pixels, float width);

// Text laid out in `rect`: explicit line breaks, then wrapped at the rect's width; lines aligned as asked and
// the block centred vertically.
void DrawTextIn(ImDrawList& list, const DesktopWindow& window, const ui::Rect& rect, std::string_view text,
                ui::Color color, float pixels, ui::TextAlign align, bool shadow = false);

}  // namespace app::desktop
