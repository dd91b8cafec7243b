#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/canvas_mapping.h"
#include "app/desktop/screen_layout.h"
#include "app/desktop/widget_painter.h"
#include "platform/ui/screen_query.h"

// How the menu's screens lie on each other, read from the laid-out interface of one frame.
namespace desktop_testing::layering {

using app::desktop::LaidOutWidget;
using app::desktop::ScreenLayout;
using ui::Enabled;
using ui::Intersect;

inline std::string Describe(const ui::Rect& r) {
  std::ostringstream out;
  out << "(" << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
  return out.str();
}

inline std::string NameOf(const LaidOutWidget& w) {
  return w.object ? w.object->name() : "?";
}

inline bool IsModalDialog(const LaidOutWidget& w) {
  const auto* panel = w.object ? Enabled<ui::Panel>(*w.object) : nullptr;
  return panel && panel->modal;
}

inline bool Covers(const ui::Rect& outer, const ui::Rect& inner) {
  const ui::Rect both = Intersect(outer, inner);
  return both.w >= inner.w - 0.5f && both.h >= inner.h - 0.5f;
}

inline bool Meets(const ui::Rect& a, const ui::Rect& b) {
  const ui::Rect both = Intersect(a, b);
  return both.w > 0.5f && both.h > 0.5f;
}

inline bool Inside(const engine::GameObject& o, const engine::GameObject& ancestor) {
  for (const engine::GameObject* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

// A control of the screen under a dialog that the dialog's edge cuts in half.
struct Cut {
  std::string dialog, control;
  ui::Rect dialogRect, controlRect;

  std::string Say() const {
    return dialog + " " + Describe(dialogRect) + " cuts " + control + " " + Describe(controlRect);
  }
};

// Controls of the screen under a dialog (buttons and sliders drawn before it, not part of it and not hidden
// behind a panel drawn between the two) that lie partly inside the dialog's rect.
inline std::vector<Cut> CutControls(const ScreenLayout& layout) {
  std::vector<Cut> cuts;
  const auto& widgets = layout.widgets();
  for (std::size_t d = 0; d < widgets.size(); ++d) {
    const LaidOutWidget& dialog = widgets[d];
    if (!IsModalDialog(dialog)) continue;
    for (std::size_t c = 0; c < d; ++c) {
      const LaidOutWidget& control = widgets[c];
      if (control.kind != ui::WidgetKind::Button && control.kind != ui::WidgetKind::Slider) continue;
      if (!control.object || Inside(*control.object, *dialog.object)) continue;
      const ui::Rect seen = Intersect(control.rect, control.clip);
      if (seen.w <= 0.5f || seen.h <= 0.5f) continue;
      bool hidden = false;
      for (std::size_t e = c + 1; e < d && !hidden; ++e) {
        const auto* panel = widgets[e].object ? Enabled<ui::Panel>(*widgets[e].object) : nullptr;
        hidden = panel && panel->color.a > 0.5f && Covers(widgets[e].rect, seen);
      }
      if (hidden || !Meets(dialog.rect, seen) || Covers(dialog.rect, seen)) continue;
      cuts.push_back({NameOf(dialog), NameOf(control), dialog.rect, seen});
    }
  }
  return cuts;
}

// Texts the player sees smaller than `least` pixels in a window whose canvas is drawn at `scale`.
inline std::vector<std::string> SmallTexts(const ScreenLayout& layout, float scale, float least) {
  std::vector<std::string> small;
  for (const LaidOutWidget& w : layout.widgets()) {
    const auto* text = w.object ? Enabled<ui::Text>(*w.object) : nullptr;
    if (!text || text->text.find_first_not_of(" \n") == std::string::npos) continue;
    const ui::Rect seen = Intersect(w.rect, w.clip);
    if (seen.w <= 0.5f || seen.h <= 0.5f) continue;
    const float pixels = text->fontSize * scale;
    if (pixels >= least) continue;
    std::ostringstream out;
    out << NameOf(w) << " \"" << text->text.substr(0, 24) << "\" " << pixels << " px";
    small.push_back(out.str());
  }
  return small;
}

// Button labels the painter draws (a button without a text of its own shows its label) smaller than `least`
// pixels in a window where the canvas sits as `at` says.
inline std::vector<std::string> SmallLabels(const ScreenLayout& layout,
                                            const app::desktop::DesktopWindow& window,
                                            const app::desktop::CanvasMapping& at, float least) {
  std::vector<std::string> small;
  for (const LaidOutWidget& w : layout.widgets()) {
    const auto* button =
        w.object && w.kind == ui::WidgetKind::Button ? w.object->GetComponent<ui::Button>() : nullptr;
    if (!button) continue;
    bool own_text = false;
    for (const auto& child : w.object->children())
      own_text = own_text || (child->activeInHierarchy() && Enabled<ui::Text>(*child));
    const std::string label = button->displayLabel();
    if (own_text || label.find_first_not_of(" \n") == std::string::npos) continue;
    const ui::Rect seen = Intersect(w.rect, w.clip);
    if (seen.w <= 0.5f || seen.h <= 0.5f) continue;
    const float pixels = app::desktop::LabelPixels(window, label, at.ToWindow(w.rect), at.scale);
    if (pixels >= least) continue;
    std::ostringstream out;
    out << NameOf(w) << " label \"" << label.substr(0, 24) << "\" " << pixels << " px";
    small.push_back(out.str());
  }
  return small;
}

}  // namespace desktop_testing::layering
