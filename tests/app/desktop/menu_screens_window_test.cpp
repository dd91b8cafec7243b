#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/desktop/png_file.h"
#include "golden_compare.h"
#include "layering_checks.h"
#include "menu_walk.h"
#include "platform/ui/screen_query.h"

namespace desktop_testing {
namespace {

using MenuScreens = MenuWindow;
using layering::CutControls;
using layering::Describe;
using layering::IsModalDialog;
using layering::NameOf;
using layering::SmallLabels;
using layering::SmallTexts;
using ui::Enabled;

const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

// What was found wrong, with the screens it was found on.
using Findings = std::map<std::string, std::vector<std::string>>;

void Report(const Findings& findings) {
  for (const auto& [finding, screens] : findings) {
    std::string on;
    for (const std::string& screen : screens) on += (on.empty() ? "" : ", ") + screen;
    ADD_FAILURE() << finding << " (on " << on << ")";
  }
}

double Luminance(std::array<std::uint8_t, 4> p) {
  return 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
}

// Mean luminance of the canvas outside `left_out` (window rects), one pixel in two each way.
double MeanLuminanceOutside(const Screenshot& shot, const std::vector<ui::Rect>& left_out) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < shot.height; y += 2)
    for (int x = 0; x < shot.width; x += 2) {
      const glm::vec2 p{static_cast<float>(x), static_cast<float>(y)};
      if (std::any_of(left_out.begin(), left_out.end(), [&](const ui::Rect& r) { return r.Contains(p); }))
        continue;
      sum += Luminance(shot.At(x, y));
      ++count;
    }
  return count ? sum / count : -1;
}

// Every menu screen is reached from a fresh start; with STEELDROP_MENU_SHOTS naming a folder each is saved
// there as <name>.png, at the window size STEELDROP_MENU_SHOTS_SIZE asks for (e.g. 800x600).
TEST_F(MenuScreens, SaveEveryScreen) {
  const char* folder = Env("STEELDROP_MENU_SHOTS");
  if (const char* size = Env("STEELDROP_MENU_SHOTS_SIZE")) {
    glm::ivec2 asked{0, 0};
    ASSERT_EQ(std::sscanf(size, "%dx%d", &asked.x, &asked.y), 2) << "STEELDROP_MENU_SHOTS_SIZE is WxH";
    ResizeTo(asked);
  }
  if (folder) std::filesystem::create_directories(folder);
  MenuWalk(*this).Run([&](const MenuStop& stop) {
    if (!folder) return;
    const Screenshot shot = Shot();
    std::string error;
    EXPECT_TRUE(app::desktop::WritePng(std::string(folder) + "/" + stop.name + ".png", shot, error))
        << stop.name << ": " << error;
  });
}

// Each screen at 1280x720 as recorded in golden/<name>.png (scripts/refresh-goldens records them).
TEST_F(MenuScreens, MatchTheirGoldens) {
  MenuWalk(*this).Run([&](const MenuStop& stop) {
    const Screenshot shot = Shot();
    EXPECT_TRUE(MatchesGolden(stop.name, shot, {}));
  });
}

// A dialog lies over the screen under it without cutting any of its controls in half, and dims what it
// leaves uncovered: measured against the same screen without the dialog.
TEST_F(MenuScreens, DialogsCutNoControlInHalfAndDimTheScreenUnderThem) {
  struct Seen {
    Screenshot shot;
    std::vector<ui::Rect> leftOut;            // banners, drawn over everything (window rects)
    std::map<std::string, ui::Rect> dialogs;  // visible modal panels by name and rect (window rects)
  };
  std::map<std::string, Seen> seen;
  Findings cuts;
  MenuWalk(*this).Run([&](const MenuStop& stop) {
    Seen& s = seen[stop.name];
    s.shot = Shot();
    for (const LaidOutWidget& w : window->layout().widgets())
      if (IsModalDialog(w)) s.dialogs[NameOf(w) + Describe(w.rect)] = window->mapping().ToWindow(w.rect);
    if (window->ads())
      for (const auto& banner : window->ads()->banners())
        s.leftOut.push_back(window->mapping().ToWindow(app::desktop::AdOverlay::BannerRect(banner)));
    for (const layering::Cut& cut : CutControls(window->layout())) cuts[cut.Say()].push_back(stop.name);
  });
  Report(cuts);

  for (const MenuStop& stop : MenuWalk::Stops()) {
    if (stop.under.empty() || !seen.count(stop.name) || !seen.count(stop.under)) continue;
    const Seen& with = seen[stop.name];
    const Seen& without = seen[stop.under];
    // The dialogs this screen adds to the one under it, and what neither of them covers.
    std::vector<ui::Rect> left_out = with.leftOut;
    left_out.insert(left_out.end(), without.leftOut.begin(), without.leftOut.end());
    std::string added;
    for (const auto& [name, rect] : with.dialogs)
      if (!without.dialogs.count(name)) {
        left_out.push_back(rect);
        added += (added.empty() ? "" : ", ") + name;
      }
    if (added.empty()) continue;
    const double dimmed = MeanLuminanceOutside(with.shot, left_out);
    const double bright = MeanLuminanceOutside(without.shot, left_out);
    if (dimmed < 0 || bright <= 0) continue;  // the dialog covers the whole canvas
    EXPECT_LE(dimmed / bright, 0.8) << stop.name << ": outside " << added << " the screen is as bright as "
                                    << stop.under << " without it (mean luminance " << dimmed << " against "
                                    << bright << "): no scrim";
  }
}

// In an 800x600 window no text the player sees on any menu screen is drawn below 14 pixels.
TEST_F(MenuScreens, EveryTextIsAtLeast14PixelsHighAt800x600) {
  const auto at = app::desktop::CanvasMapping::Fit(800, 600);
  Findings small;
  MenuWalk(*this).Run([&](const MenuStop& stop) {
    Step();
    for (const std::string& text : SmallTexts(window->layout(), at.scale, 14))
      small[text].push_back(stop.name);
    for (const std::string& label : SmallLabels(window->layout(), window->window(), at, 14))
      small[label].push_back(stop.name);
  });
  Report(small);
}

}  // namespace
}  // namespace desktop_testing
