#include "app/desktop/widget_painter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <imgui.h>

#include "app/desktop/desktop_window.h"
#include "app/desktop/draw_util.h"
#include "app/desktop/picture_painter.h"
#include "app/desktop/sprite_look.h"

namespace app::desktop {
namespace {

using ui::Enabled;

constexpr ui::Color kButtonFace{0.19f, 0.44f, 0.74f, 1};
constexpr ui::Color kDisabledFace{0.36f, 0.37f, 0.40f, 1};
constexpr ui::Color kSliderTrack{0.08f, 0.09f, 0.11f, 0.85f};
constexpr ui::Color kSliderFill{0.96f, 0.62f, 0.16f, 1};
// Dims the screen under a dialog, so that the dialog stands out and what lies under it reads as out of reach.
constexpr ui::Color kScrim{0, 0, 0, 0.55f};
constexpr float kPanelRound = 12;

bool IsFullCanvas(const ui::Rect& r) {
  return r.w >= ui::kCanvasWidth - 0.5f && r.h >= ui::kCanvasHeight - 0.5f;
}

const ui::Panel* ParentPanel(const engine::GameObject& o) {
  const engine::GameObject* up = o.parent();
  return up ? Enabled<ui::Panel>(*up) : nullptr;
}

ui::Rect ParentRect(const engine::GameObject& o) {
  const auto* rt = o.parent() ? o.parent()->GetComponent<ui::RectTransform>() : nullptr;
  return rt ? rt->canvasRect() : ui::Rect{0, 0, ui::kCanvasWidth, ui::kCanvasHeight};
}

// A pop-up stands out from the screen under it in a frame of its own: a modal dialog smaller than the
// canvas, or the box in the middle of a modal backdrop that covers the canvas (a mission's end screens).
bool IsPopUp(const engine::GameObject& o, const ui::Panel& panel, const ui::Rect& rect) {
  if (IsFullCanvas(rect)) return false;
  if (panel.modal) return true;
  const ui::Panel* parent = ParentPanel(o);
  return parent && parent->modal && IsFullCanvas(ParentRect(o));
}

// A panel lying along an edge of the panel it is on (a dialog's title band) keeps the rounding of the corners
// it shares with that panel and is square where it meets the panel's edge anywhere else.
ImDrawFlags CornersOn(const engine::GameObject& o, const ui::Rect& r) {
  const ui::Panel* parent = ParentPanel(o);
  if (!parent || parent->color.a <= 0) return ImDrawFlags_RoundCornersAll;
  const ui::Rect p = ParentRect(o);
  const auto on = [](float a, float b) { return std::abs(a - b) < 0.5f; };
  const bool left = on(r.x, p.x), right = on(r.x + r.w, p.x + p.w);
  const bool top = on(r.y, p.y), bottom = on(r.y + r.h, p.y + p.h);
  // Round where the corner touches both edges of the parent's corner, or neither.
  ImDrawFlags flags = 0;
  if (top == left) flags |= ImDrawFlags_RoundCornersTopLeft;
  if (top == right) flags |= ImDrawFlags_RoundCornersTopRight;
  if (bottom == left) flags |= ImDrawFlags_RoundCornersBottomLeft;
  if (bottom == right) flags |= ImDrawFlags_RoundCornersBottomRight;
  return flags ? flags : ImDrawFlags_RoundCornersNone;
}

// A soft shadow under a pop-up, a little below it.
void Shadow(ImDrawList& list, const ui::Rect& r, float round, float s) {
  for (int i = 3; i >= 1; --i) {
    const float grow = static_cast<float>(i) * 3 * s;
    const ui::Rect layer = Inset({r.x, r.y + 4 * s, r.w, r.h}, -grow);
    list.AddRectFilled(Min(layer), Max(layer), ToImU32({0, 0, 0, 0.14f}), round + grow);
  }
}

// A button reads its label from a text child, which draws itself.
bool HasVisibleTextChild(const engine::GameObject& o) {
  // Only direct children count; a text nested deeper does not suppress the button's own label.
  for (const auto& child : o.children())
    if (child->activeInHierarchy() && Enabled<ui::Text>(*child)) return true;
  return false;
}

// An Animator counts as soon as it is enabled, an Animation only while it is playing.
bool IsAnimated(const engine::GameObject& o) {
  if (Enabled<ui::Animator>(o)) return true;
  const auto* animation = Enabled<ui::Animation>(o);
  return animation && animation->isPlaying();
}

// A raised face: the colour, a lighter top half and a darker rim.
void Face(ImDrawList& list, const ui::Rect& r, ui::Color color, float round, float rim) {
  list.AddRectFilled(Min(r), Max(r), ToImU32(color), round);
  // The highlight's alpha is scaled by the face's, so a faded button does not keep a bright upper
  // half.
  list.AddRectFilled(Min(r), ImVec2(r.x + r.w, r.y + r.h * 0.5f), ToImU32({1, 1, 1, 0.10f * color.a}), round,
                     ImDrawFlags_RoundCornersTop);
  list.AddRect(Min(r), Max(r), ToImU32(Shade(color, -0.45f)), round, 0, rim);
}

// What goes over everything drawn inside an object once its children are drawn: a button's label (its
// pictures are its children), or a pop-up's frame (its title band would hide the frame's top edge).
struct PendingOverlay {
  int depth;
  ui::Rect rect, clip;
  std::string text;  // a label's; empty for a frame
  ui::Color ink;
  float size;   // the label's pixels, or the frame's line width
  float round;  // a frame's corner rounding
  ImDrawFlags corners;
};

}  // namespace

float LabelPixels(const DesktopWindow& window, std::string_view label, const ui::Rect& rect, float scale) {
  const float pixels = std::min(rect.h * 0.5f, 28 * scale);
  if (label.empty()) return pixels;
  const float room = rect.w - 8 * scale;  // the label keeps clear of the button's rim
  const std::size_t lines = BreakText(window, label, pixels, FLT_MAX).lines.size();
  const float least = std::min(pixels, 24 * scale);
  float fitting = pixels;
  // Smaller steps until the label breaks into no more lines than it has.
  while (fitting > least && BreakText(window, label, fitting, room).lines.size() > lines)
    fitting = std::max(least, fitting * 0.95f);
  return fitting;
}

void PaintFocusRing(ImDrawList& list, const ui::Rect& canvas_rect, const CanvasMapping& m) {
  const float s = m.scale;
  // Outside the button's own rim, and outside its pulse.
  const ui::Rect r = Inset(m.ToWindow(canvas_rect), -7 * s);
  const float round = std::min(r.h / 2, 16 * s);
  list.AddRect(Min(r), Max(r), ToImU32({0.05f, 0.05f, 0.08f, 0.9f}), round, 0, 7 * s);
  list.AddRect(Min(r), Max(r), ToImU32({1, 0.9f, 0.25f, 1}), round, 0, 4 * s);
}

void WidgetPainter::Paint(ImDrawList& list, const ScreenLayout& layout, const CanvasMapping& m,
                          const PointerRouter& pointer, double seconds) const {
  const ui::Rect area = m.canvasArea();
  const float s = m.scale;

  // `in_button`: the picture is a button's face or lies on one, whose label names it (no caption).
  auto draw_image = [&](const ui::Rect& r, const ui::Image& image, const ui::Rect& logical, bool in_button) {
    const SpriteLook look = LookOf(image.sprite.name, logical.w, logical.h);
    const float alpha = look.color.a * image.color.a;
    if (alpha <= 0.001f) return;
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const bool partial = fill < 0.999f;
    if (partial)
      list.AddRectFilled(Min(r), Max(r), ToImU32({0, 0, 0, 0.28f * alpha}), std::min(r.h, r.w) * 0.2f);
    // The fill shows the picture from its left edge up to the fill amount.
    list.PushClipRect(Min(r), ImVec2(r.x + r.w * fill, r.y + r.h), true);
    const bool labelled = in_button || CarriesLabel(image.gameObject(), layout, logical);
    const PictureSpot spot{r, image.color, s, labelled};
    PaintPicture(list, look, spot);
    PaintCaption(list, window_, look, spot);
    list.PopClipRect();
  };

  std::vector<PendingOverlay> overlays;
  auto flush_overlays = [&](int depth) {
    while (!overlays.empty() && overlays.back().depth >= depth) {
      const PendingOverlay& l = overlays.back();
      list.PushClipRect(Min(l.clip), Max(l.clip), true);
      if (l.text.empty())
        list.AddRect(Min(l.rect), Max(l.rect), ToImU32(l.ink), l.round, l.corners, l.size);
      else
        DrawTextIn(list, window_, l.rect, l.text, l.ink, l.size, ui::TextAlign::Centre, true);
      list.PopClipRect();
      overlays.pop_back();
    }
  };
  int button_depth = -1;  // depth of the button whose children are being drawn, -1 outside any

  // What lies under the topmost dialog cannot be pressed: its buttons do not pulse for attention (and a
  // screen waiting behind a dialog draws the same picture frame after frame).
  const auto& widgets = layout.widgets();
  std::size_t under_dialog = 0;  // widgets before this index lie under the topmost modal dialog
  for (std::size_t i = widgets.size(); i-- > 0;) {
    const auto* panel = widgets[i].object ? Enabled<ui::Panel>(*widgets[i].object) : nullptr;
    if (panel && panel->modal) {
      under_dialog = i;
      break;
    }
  }

  for (std::size_t index = 0; index < widgets.size(); ++index) {
    const LaidOutWidget& w = widgets[index];
    flush_overlays(w.depth);
    if (button_depth >= w.depth) button_depth = -1;
    if (!w.object) continue;
    const engine::GameObject& o = *w.object;
    const ui::Rect clip = Intersect(m.ToWindow(w.clip), area);
    if (clip.w <= 0 || clip.h <= 0) continue;
    const auto* panel = Enabled<ui::Panel>(o);
    if (panel && panel->color.a > 0 && panel->modal && !IsFullCanvas(w.rect))
      list.AddRectFilled(Min(area), Max(area), ToImU32(kScrim));
    list.PushClipRect(Min(clip), Max(clip), true);
    ui::Rect r = m.ToWindow(w.rect);

    if (panel && panel->color.a > 0) {
      if (IsFullCanvas(w.rect)) {
        list.AddRectFilled(Min(r), Max(r), ToImU32(panel->color));
      } else {
        const float round = kPanelRound * s;
        const ImDrawFlags corners = CornersOn(o, w.rect);
        const bool popup = IsPopUp(o, *panel, w.rect);
        if (popup) Shadow(list, r, round, s);
        list.AddRectFilled(Min(r), Max(r), ToImU32(panel->color), round, corners);
        if (popup) {
          const float line = std::max(1.5f, 3 * s);
          overlays.push_back(
              {w.depth, Inset(r, line / 2), clip, "", Shade(panel->color, 0.4f), line, round, corners});
        } else if (panel->color.a >= 0.99f) {
          list.AddRect(Min(r), Max(r), ToImU32(Shade(panel->color, 0.14f)), round, corners,
                       std::max(1.0f, 1.5f * s));
        }
      }
    }
    const auto* image = Enabled<ui::Image>(o);
    if (w.kind == ui::WidgetKind::Button) {
      const auto* button = o.GetComponent<ui::Button>();
      const bool hot = button->interactable && pointer.hovered().button == button;
      const bool held = hot && pointer.pressed() == button;
      if (index >= under_dialog && IsAnimated(o)) {
        const auto phase = static_cast<float>(std::sin(seconds * 2 * std::numbers::pi * 1.1));
        r = ScaledAbout(r, 1.0f + 0.045f * phase);
        list.AddRect(Min(Inset(r, -4 * s)), Max(Inset(r, -4 * s)),
                     ToImU32({1, 0.85f, 0.3f, 0.35f + 0.3f * phase}), 14 * s, 0, 3 * s);
      }
      if (held) r = ScaledAbout(r, 0.96f);
      const float round = std::min(r.h / 2, 12 * s);
      if (image) {
        draw_image(r, *image, w.rect, true);
      } else {
        Face(list, r, button->interactable ? kButtonFace : kDisabledFace, round, std::max(1.0f, 2 * s));
      }
      if (!button->interactable)
        list.AddRectFilled(Min(r), Max(r), ToImU32({0.25f, 0.25f, 0.27f, 0.55f}), round);
      if (hot) list.AddRectFilled(Min(r), Max(r), ToImU32({1, 1, 1, held ? 0.0f : 0.12f}), round);
      if (held) list.AddRectFilled(Min(r), Max(r), ToImU32({0, 0, 0, 0.18f}), round);
      if (!HasVisibleTextChild(o)) {
        const std::string label = button->displayLabel();
        const float px = LabelPixels(window_, label, r, s);
        const ui::Color ink = button->interactable ? ui::kWhite : ui::Color{0.78f, 0.78f, 0.80f, 0.75f};
        overlays.push_back({w.depth, Inset(r, 4 * s), clip, label, ink, px, 0, 0});
      }
      button_depth = w.depth;
    } else if (image) {
      draw_image(r, *image, w.rect, button_depth >= 0);
    }

    if (w.kind == ui::WidgetKind::Slider) {
      const auto* slider = o.GetComponent<ui::Slider>();
      const float track_h = std::max(4.0f, r.h * 0.3f);
      const float cy = r.y + r.h / 2;
      const ImVec2 a(r.x, cy - track_h / 2), b(r.x + r.w, cy + track_h / 2);
      list.AddRectFilled(a, b, ToImU32(kSliderTrack), track_h / 2);
      const float x = r.x + r.w * std::clamp(slider->value(), 0.0f, 1.0f);
      const ui::Color fill = slider->interactable ? kSliderFill : kDisabledFace;
      list.AddRectFilled(a, ImVec2(x, b.y), ToImU32(fill), track_h / 2);
      const float knob = std::max(track_h, std::min(r.h * 0.6f, 16 * s));
      const bool hot = slider->interactable && pointer.hovered().slider == slider;
      list.AddCircleFilled(ImVec2(x, cy), knob,
                           ToImU32(hot ? ui::Color{1, 1, 1, 1} : ui::Color{0.9f, 0.9f, 0.92f, 1}), 24);
      list.AddCircle(ImVec2(x, cy), knob, ToImU32(Shade(fill, -0.3f)), 24, std::max(1.0f, 2 * s));
    }

    if (const auto* text = Enabled<ui::Text>(o)) {
      DrawTextIn(list, window_, r, text->text, text->color, text->fontSize * s, text->align);
    }
    list.PopClipRect();
  }
  flush_overlays(0);
}

}  // namespace app::desktop
