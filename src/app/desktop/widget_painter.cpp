/*
 * Paints the laid-out interface into an ImGui draw list in one pass over the widgets. Each
 * widget's rect and clip are mapped from canvas to window, then its panel, picture or button,
 * slider and text are drawn in that order. The pass relies on a parent coming before its children
 * and on `depth` to tell when a button's subtree has ended; until then the button's label waits on
 * a stack. Nothing is kept between calls, and the pulse comes from the clock passed in.
 */
#include "app/desktop/widget_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include <imgui.h>

#include "app/desktop/desktop_window.h"
#include "app/desktop/draw_util.h"
#include "app/desktop/sprite_look.h"

namespace app::desktop {
namespace {

using ui::Enabled;

constexpr ui::Color kButtonFace{0.19f, 0.44f, 0.74f, 1};
constexpr ui::Color kDisabledFace{0.36f, 0.37f, 0.40f, 1};
constexpr ui::Color kSliderTrack{0.08f, 0.09f, 0.11f, 0.85f};
constexpr ui::Color kSliderFill{0.96f, 0.62f, 0.16f, 1};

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

void Star(ImDrawList& list, ImVec2 c, float outer, ImU32 color) {
  ImVec2 points[10];
  // Ten points 36 degrees apart alternate between the tips and the notches. The first is at -90
  // degrees, which is straight up because y grows downwards.
  for (int i = 0; i < 10; ++i) {
    const float radius = i % 2 == 0 ? outer : outer * 0.45f;
    const float angle =
        -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
    points[i] = ImVec2(c.x + radius * std::cos(angle), c.y + radius * std::sin(angle));
  }
  // A fan of triangles; without anti-aliased edges their seams do not show.
  const ImDrawListFlags flags = list.Flags;
  list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
  for (int i = 0; i < 10; ++i) list.AddTriangleFilled(c, points[i], points[(i + 1) % 10], color);
  // The list is shared with all later drawing, so its smoothing has to be put back.
  list.Flags = flags;
}

// A dark tile with a padlock; on a wide tile (a locked button with its label) the padlock sits at the left.
void Padlock(ImDrawList& list, const ui::Rect& r, ui::Color tile) {
  const float s = std::min(r.w, r.h);
  // A 200 x 50 tile is wider than 1.8 * 50 = 90, so the padlock's centre lies 30 from the left
  // edge instead of 100.
  const ImVec2 c(r.w > 1.8f * r.h ? r.x + r.h * 0.6f : r.x + r.w / 2, r.y + r.h / 2);
  list.AddRectFilled(Min(r), Max(r), ToImU32(Shade(tile, -0.55f), tile.a), s * 0.16f);
  const ui::Color metal = Multiply({0.86f, 0.87f, 0.89f, 1}, {1, 1, 1, tile.a});
  const float body_w = s * 0.50f, body_h = s * 0.36f;
  // The body starts a little above the centre to leave the shackle room over it: with a short side
  // of 100 it is 50 x 36 and runs from 5.4 above the centre to 30.6 below.
  const ImVec2 body_min(c.x - body_w / 2, c.y - body_h * 0.15f);
  list.AddRectFilled(body_min, ImVec2(body_min.x + body_w, body_min.y + body_h), ToImU32(metal), s * 0.06f);
  // With y pointing down, the angles from pi to 2 pi trace the upper half circle, so the shackle
  // rises from the body's top edge.
  list.PathArcTo(ImVec2(c.x, body_min.y), s * 0.16f, std::numbers::pi_v<float>, 2 * std::numbers::pi_v<float>,
                 16);
  list.PathStroke(ToImU32(metal), 0, std::max(1.5f, s * 0.07f));
  list.AddCircleFilled(ImVec2(c.x, body_min.y + body_h * 0.45f), s * 0.045f,
                       ToImU32(Shade(tile, -0.7f), tile.a));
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

// A button's label goes over everything drawn inside the button (its pictures are its children).
struct PendingLabel {
  int depth;
  // Both are in window coordinates. The clip is stored because the button's own clip has been
  // popped by the time the label is drawn.
  ui::Rect rect, clip;
  std::string text;
  ui::Color ink;
  float pixels;
};

}  // namespace

void WidgetPainter::Paint(ImDrawList& list, const ScreenLayout& layout, const CanvasMapping& m,
                          const PointerRouter& pointer, double seconds) const {
  const ui::Rect area = m.canvasArea();
  const float s = m.scale;

  // `in_button`: the picture is a button's face or lies on one, whose label names it (no caption).
  auto draw_image = [&](const ui::Rect& r, const ui::Image& image, const ui::Rect& logical, bool in_button) {
    // The look depends on the size in canvas pixels, so resizing the window does not turn a sprite
    // into another shape.
    const SpriteLook look = LookOf(image.sprite.name, logical.w, logical.h);
    ui::Color color = Multiply(look.color, image.color);
    if (look.state == SpriteState::Off) color = Shade(color, -0.5f);
    // Leaving here, before the clip rect is pushed, keeps pushes and pops paired.
    if (color.a <= 0.001f) return;
    // The shape is drawn at full size and clipped, not squeezed: 200 wide at 0.25 shows its left
    // 50 pixels.
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const bool partial = fill < 0.999f;
    if (partial)
      list.AddRectFilled(Min(r), Max(r), ToImU32({0, 0, 0, 0.28f * color.a}), std::min(r.h, r.w) * 0.2f);
    // The fill shows the picture from its left edge up to the fill amount.
    list.PushClipRect(Min(r), ImVec2(r.x + r.w * fill, r.y + r.h), true);
    const float round = std::min(r.w, r.h) * 0.18f;
    switch (look.shape) {
      case SpriteShape::Plain:
        list.AddRectFilled(Min(r), Max(r), ToImU32(color));
        break;
      case SpriteShape::Backdrop:
        // ImGui takes the corners clockwise from the upper left, so the first two colours are the
        // top edge and the darker two the bottom.
        list.AddRectFilledMultiColor(Min(r), Max(r), ToImU32(Shade(color, -0.35f)),
                                     ToImU32(Shade(color, -0.35f)), ToImU32(Shade(color, -0.75f)),
                                     ToImU32(Shade(color, -0.75f)));
        break;
      case SpriteShape::Bar:
        list.AddRectFilled(Min(r), Max(r), ToImU32(color), std::min(r.h / 2, 12 * s));
        list.AddRectFilled(Min(r), ImVec2(r.x + r.w, r.y + r.h * 0.45f), ToImU32({1, 1, 1, 0.18f * color.a}),
                           std::min(r.h / 2, 12 * s));
        break;
      case SpriteShape::Padlock:
        Padlock(list, r, color);
        break;
      case SpriteShape::Coin: {
        const float radius = std::min(r.w, r.h) / 2;
        const ImVec2 c(r.x + r.w / 2, r.y + r.h / 2);
        list.AddCircleFilled(c, radius, ToImU32(Shade(color, -0.25f)), 32);
        list.AddCircleFilled(c, radius * 0.8f, ToImU32(color), 32);
        list.AddCircle(c, radius * 0.58f, ToImU32(Shade(color, 0.45f)), 32, std::max(1.0f, radius * 0.08f));
        break;
      }
      case SpriteShape::Star:
        Star(list, ImVec2(r.x + r.w / 2, r.y + r.h / 2), std::min(r.w, r.h) / 2, ToImU32(color));
        break;
      case SpriteShape::Rounded:
        Face(list, r, color, round, std::max(1.0f, 2 * s));
        if (look.state == SpriteState::On)
          list.AddRect(Min(Inset(r, 2 * s)), Max(Inset(r, 2 * s)), ToImU32({1, 0.9f, 0.5f, 0.9f}), round, 0,
                       3 * s);
        // The limit is in window pixels, so captions vanish from tiles that get too small on
        // screen.
        if (r.h >= 18 && !look.caption.empty() && !in_button) {
          // The size is bounded by height and by width per character. Three characters on a tile
          // 40 wide and 100 high get min(42, 32 / 3 * 1.6), about 17.
          const float px = std::min(r.h * 0.42f, r.w * 0.8f / static_cast<float>(look.caption.size()) * 1.6f);
          ui::Color ink = ContrastOn(color);
          ink.a = 0.75f * color.a;
          DrawTextIn(list, window_, r, look.caption, ink, std::min(px, 40 * s), ui::TextAlign::Centre);
        }
        break;
    }
    list.PopClipRect();
  };

  std::vector<PendingLabel> labels;
  // Draws the waiting labels of buttons at this depth or deeper, innermost first. With a button at
  // depth 2, a widget at depth 3 leaves its label waiting and one at depth 2 releases it.
  auto flush_labels = [&](int depth) {
    while (!labels.empty() && labels.back().depth >= depth) {
      const PendingLabel& l = labels.back();
      list.PushClipRect(Min(l.clip), Max(l.clip), true);
      DrawTextIn(list, window_, l.rect, l.text, l.ink, l.pixels, ui::TextAlign::Centre, true);
      list.PopClipRect();
      // The pop comes last because `l` refers to the element it removes.
      labels.pop_back();
    }
  };
  int button_depth = -1;  // depth of the button whose children are being drawn, -1 outside any

  for (const LaidOutWidget& w : layout.widgets()) {
    // This runs before the widget is drawn, so a later sibling can cover the label along with its
    // button. It also precedes the skips below, since a skipped widget still ends a subtree.
    flush_labels(w.depth);
    if (button_depth >= w.depth) button_depth = -1;
    if (!w.object) continue;
    const engine::GameObject& o = *w.object;
    const ui::Rect clip = Intersect(m.ToWindow(w.clip), area);
    if (clip.w <= 0 || clip.h <= 0) continue;
    list.PushClipRect(Min(clip), Max(clip), true);
    // Not const: the pulse and the press resize it, and the widget's own text further down
    // follows.
    ui::Rect r = m.ToWindow(w.rect);

    if (const auto* panel = Enabled<ui::Panel>(o); panel && panel->color.a > 0) {
      // A panel over the whole canvas gets square corners, as rounded ones would let the
      // background show at the screen's corners.
      const bool full = w.rect.w >= ui::kCanvasWidth && w.rect.h >= ui::kCanvasHeight;
      list.AddRectFilled(Min(r), Max(r), ToImU32(panel->color), full ? 0 : 12 * s);
    }
    const auto* image = Enabled<ui::Image>(o);
    if (w.kind == ui::WidgetKind::Button) {
      const auto* button = o.GetComponent<ui::Button>();
      const bool hot = button->interactable && pointer.hovered().button == button;
      // A held button looks pressed only while the pointer is still over it.
      const bool held = hot && pointer.pressed() == button;
      if (IsAnimated(o)) {
        // The sine makes 1.1 cycles a second and moves the scale between 0.955 and 1.045.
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
      // The veil is needed because a picture is drawn without regard to `interactable`.
      if (!button->interactable)
        list.AddRectFilled(Min(r), Max(r), ToImU32({0.25f, 0.25f, 0.27f, 0.55f}), round);
      if (hot) list.AddRectFilled(Min(r), Max(r), ToImU32({1, 1, 1, held ? 0.0f : 0.12f}), round);
      if (held) list.AddRectFilled(Min(r), Max(r), ToImU32({0, 0, 0, 0.18f}), round);
      if (!HasVisibleTextChild(o)) {
        const float px = std::min(r.h * 0.45f, 28 * s);
        const ui::Color ink = button->interactable ? ui::kWhite : ui::Color{0.78f, 0.78f, 0.80f, 0.75f};
        labels.push_back({w.depth, Inset(r, 4 * s), clip, button->displayLabel(), ink, px});
      }
      // Set after the button's own face, so that pictures among its descendants are drawn without
      // captions.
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
      // Clamping keeps the knob on the track: a value of 0.25 on a width of 200 puts it 50 from
      // the left.
      const float x = r.x + r.w * std::clamp(slider->value(), 0.0f, 1.0f);
      const ui::Color fill = slider->interactable ? kSliderFill : kDisabledFace;
      list.AddRectFilled(a, ImVec2(x, b.y), ToImU32(fill), track_h / 2);
      // This is a radius: at scale 1 a slider 20 high has a track of 6 and a knob of 12, thus 24
      // across.
      const float knob = std::max(track_h, std::min(r.h * 0.6f, 16 * s));
      const bool hot = slider->interactable && pointer.hovered().slider == slider;
      list.AddCircleFilled(ImVec2(x, cy), knob,
                           ToImU32(hot ? ui::Color{1, 1, 1, 1} : ui::Color{0.9f, 0.9f, 0.92f, 1}), 24);
      list.AddCircle(ImVec2(x, cy), knob, ToImU32(Shade(fill, -0.3f)), 24, std::max(1.0f, 2 * s));
    }

    // Text comes last so that it lies over the same widget's panel and picture.
    if (const auto* text = Enabled<ui::Text>(o)) {
      DrawTextIn(list, window_, r, text->text, text->color, text->fontSize * s, text->align);
    }
    list.PopClipRect();
  }
  // Releases the labels of buttons whose subtrees ran to the end of the list.
  flush_labels(0);
}

}  // namespace app::desktop
