#include <cfloat>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/ad_overlay.h"
#include "app/desktop/draw_util.h"
#include "app/desktop/widget_painter.h"
#include "menu_walk.h"
#include "platform/ui/screen_query.h"

namespace desktop_testing {
namespace {

using DialogLayout = MenuWindow;
using ui::Enabled;
using ui::Intersect;

std::string Describe(const LaidOutWidget& w) {
  std::ostringstream out;
  out << (w.object ? w.object->name() : "?") << " (" << w.rect.x << "," << w.rect.y << " " << w.rect.w << "x"
      << w.rect.h << ")";
  return out.str();
}

ui::Rect Seen(const LaidOutWidget& w) {
  return Intersect(w.rect, w.clip);
}

bool Meets(const ui::Rect& a, const ui::Rect& b) {
  const ui::Rect both = Intersect(a, b);
  return both.w > 0.5f && both.h > 0.5f;
}

bool Covers(const ui::Rect& outer, const ui::Rect& inner) {
  const ui::Rect both = Intersect(outer, inner);
  return both.w >= inner.w - 0.5f && both.h >= inner.h - 0.5f;
}

bool IsControl(const LaidOutWidget& w) {
  return w.object && (w.kind == ui::WidgetKind::Button || w.kind == ui::WidgetKind::Slider);
}

bool HasVisibleText(const engine::GameObject& o) {
  for (const auto& child : o.children())
    if (child->activeInHierarchy() && Enabled<ui::Text>(*child)) return true;
  return false;
}

// What was found wrong, each with the walk's stops it was found at.
struct Findings {
  std::map<std::string, std::set<std::string>> found;
  void Add(const std::string& what, const std::string& stop) { found[what].insert(stop); }
  void Report() const {
    for (const auto& [what, stops] : found) {
      std::string at;
      for (const std::string& stop : stops) at += (at.empty() ? "" : ", ") + stop;
      ADD_FAILURE() << what << " (at " << at << ")";
    }
  }
};

void TurnWheel(DialogLayout& t, glm::vec2 at, int notches) {
  t.MoveTo(at);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.windowID = t.window->window().id();
  wheel.wheel.y = -notches;  // towards the player: further along
  wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  t.Push(wheel);
  t.Step();
  t.Step();
}

void Drag(DialogLayout& t, glm::vec2 from, glm::vec2 to) {
  t.MoveTo(from);
  t.Button(from, true);
  t.MoveTo((from + to) / 2.0f);
  t.MoveTo(to);
  t.Button(to, false);
  t.Step();
  t.Step();
}

// The reward calendar opens on the first start: its five days sit side by side from the left of the strip,
// each wholly on the panel, and neither a drag nor the wheel over the strip takes one off it.
TEST_F(DialogLayout, TheCalendarShowsItsFiveDaysWhollyFromTheLeftOfItsStrip) {
  ASSERT_TRUE(StepUntil([&] { return Find("No") && !Find("loadingScreenObject"); }, 200, 0.1));
  ClickOn("No");
  ASSERT_TRUE(StepUntil([&] { return Find("dailyRewardsUI[4]") && !Find("No"); }));
  const ui::Rect strip = Find("scrollRect")->rect;
  const ui::Rect panel = Find("canvas")->rect;
  const auto expect_all_days_shown = [&](const char* after) {
    SCOPED_TRACE(after);
    const LaidOutWidget* first = Find("dailyRewardsUI[0]");
    ASSERT_TRUE(first);
    EXPECT_LT(first->rect.x - strip.x, 16) << "Day 1 starts at the left of the strip";
    for (int i = 0; i < 5; ++i) {
      const LaidOutWidget* day = Find("dailyRewardsUI[" + std::to_string(i) + "]");
      ASSERT_TRUE(day) << "Day " << i + 1;
      EXPECT_TRUE(Covers(strip, day->rect) && Covers(panel, day->rect)) << "Day " << i + 1 << " is cut";
    }
  };
  expect_all_days_shown("on opening");
  const glm::vec2 middle = strip.center();
  Drag(*this, middle, middle - glm::vec2(300, 0));
  Drag(*this, middle, middle + glm::vec2(300, 0));
  expect_all_days_shown("after dragging the strip");
  TurnWheel(*this, middle, 3);
  TurnWheel(*this, middle, -1);
  expect_all_days_shown("after turning the wheel over it");
}

// What does not fit on the menu screens in a window of `size`: a text or label wrapped into more room than
// its box has, and (with `least_label` > 0) a button label smaller than that many pixels.
Findings CrowdedTexts(DialogLayout& t, glm::ivec2 size, float least_label) {
  t.ResizeTo(size);
  const float s = t.window->mapping().scale;
  Findings findings;
  const auto check_fit = [&](const LaidOutWidget& w, const std::string& text, float pixels, ui::Rect box,
                             const std::string& stop) {
    const app::desktop::TextLines lines = BreakText(t.window->window(), text, pixels, box.w);
    const float needed = lines.lineHeight() * static_cast<float>(lines.lines.size() - 1) + pixels;
    if (lines.width() > box.w + 1 || needed > box.h + 1) {
      std::ostringstream out;
      out << Describe(w) << ": \"" << text << "\" needs " << lines.width() << "x" << needed << " px in "
          << box.w << "x" << box.h;
      findings.Add(out.str(), stop);
    }
  };
  EXPECT_TRUE(MenuWalk(t).Run([&](const MenuStop& stop) {
    t.Step();
    for (const LaidOutWidget& w : t.window->layout().widgets()) {
      const ui::Rect seen = Seen(w);
      if (!w.object || seen.w <= 0.5f || seen.h <= 0.5f) continue;
      const ui::Rect r = t.window->mapping().ToWindow(w.rect);
      if (const auto* text = Enabled<ui::Text>(*w.object); text && !text->text.empty())
        check_fit(w, text->text, text->fontSize * s, r, stop.name);
      if (w.kind != ui::WidgetKind::Button || HasVisibleText(*w.object)) continue;
      const std::string label = w.object->GetComponent<ui::Button>()->displayLabel();
      if (label.empty()) continue;
      const float pixels = app::desktop::LabelPixels(t.window->window(), label, r, s);
      if (pixels < least_label) findings.Add(Describe(w) + ": label \"" + label + "\" too small", stop.name);
      // A label is drawn on one line where it can be: one wrapped onto more lines than it has is crowded.
      if (BreakText(t.window->window(), label, pixels, r.w - 8 * s).lines.size() >
          BreakText(t.window->window(), label, pixels, FLT_MAX).lines.size())
        findings.Add(Describe(w) + ": label \"" + label + "\" wraps", stop.name);
      check_fit(w, label, pixels, app::desktop::Inset(r, 4 * s), stop.name);
    }
  }));
  return findings;
}

TEST_F(DialogLayout, EveryTextAndLabelFitsItsBoxAt1280x720) {
  CrowdedTexts(*this, {1280, 720}, 0).Report();
}

// At 800x600 a button's label is also at least 14 pixels high.
TEST_F(DialogLayout, LabelsAreAtLeast14PixelsAndEveryTextFitsItsBoxAt800x600) {
  CrowdedTexts(*this, {800, 600}, 14).Report();
}

// The topmost dialog of every menu screen has a frame of its own: its edge is drawn in a colour apart from
// both its face and the dimmed screen around it.
TEST_F(DialogLayout, EveryDialogHasAFrameApartFromItsFaceAndFromTheScreenAroundIt) {
  Findings findings;
  EXPECT_TRUE(MenuWalk(*this).Run([&](const MenuStop& stop) {
    const Screenshot shot = Shot();
    const LaidOutWidget* top = nullptr;
    for (const LaidOutWidget& w : window->layout().widgets()) {
      const auto* panel = w.object ? Enabled<ui::Panel>(*w.object) : nullptr;
      if (panel && panel->modal && w.rect.w < ui::kCanvasWidth) top = &w;
    }
    if (!top) return;
    const ui::Rect r = window->mapping().ToWindow(top->rect);
    const float s = window->mapping().scale;
    const int y = static_cast<int>(r.y + r.h / 2);
    const auto at = [&](float x) { return shot.At(static_cast<int>(x), y); };
    const auto edge = at(r.x + 1.5f * s), face = at(r.x + 8 * s), around = at(r.x - 8 * s);
    if (!Differ(edge, face) || !Differ(edge, around))
      findings.Add(Describe(*top) + " shows no frame at its left edge", stop.name);
  }));
  findings.Report();
}

// The banner that comes up with the settings, about and energy dialogs (a medium rectangle at the bottom
// left) lies over no control the player can press, and cuts none in half. It is looked for where it would lie
// also while it is still loading.
TEST_F(DialogLayout, TheBannerOfADialogHidesNoControlThePlayerCanPress) {
  adsdk::DisplayedBanner asked;
  asked.size = adsdk::AdSize::MediumRectangle();
  asked.position = adsdk::AdPosition::BottomLeft;
  const ui::Rect banner = app::desktop::AdOverlay::BannerRect(asked);
  const std::set<std::string> with_banner = {"settings", "controls", "rating",
                                             "about",    "energy",   "energy_full"};
  int seen_shown = 0;
  Findings findings;
  EXPECT_TRUE(MenuWalk(*this).Run([&](const MenuStop& stop) {
    if (!with_banner.count(stop.name)) return;
    if (StepUntil([&] { return !window->ads()->banners().empty(); }, 30)) ++seen_shown;
    for (const auto& shown : window->ads()->banners()) {
      const ui::Rect r = app::desktop::AdOverlay::BannerRect(shown);
      EXPECT_TRUE(Covers(banner, r) && Covers(r, banner)) << stop.name << ": the banner is elsewhere";
    }
    const ui::ScreenLayout& layout = window->layout();
    for (const LaidOutWidget& w : layout.widgets()) {
      if (!IsControl(w) || !Meets(banner, Seen(w))) continue;
      const bool pressable = layout.HitTest(Seen(w).center()).surface == w.object;
      if (pressable || !Covers(banner, Seen(w)))
        findings.Add("the banner lies over " + Describe(w) + (pressable ? ", which can be pressed" : ""),
                     stop.name);
    }
  }));
  EXPECT_GT(seen_shown, 0) << "the dialogs bring the banner up";
  findings.Report();
}

}  // namespace
}  // namespace desktop_testing
