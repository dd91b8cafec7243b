/*
 * Paints two overlays above the game through ImGui: the ads, and a small window of frame timings.
 * PaintAds works in canvas units that the mapping turns into window pixels, drawing banners first
 * and a covering ad over them. PaintFrameStats instead opens an ImGui window at a fixed place in
 * window pixels, so it has to be called between ImGui's NewFrame and Render.
 */
#include "app/desktop/overlay_painter.h"

#include <string>

#include <imgui.h>

#include "app/desktop/desktop_window.h"
#include "app/desktop/draw_util.h"

namespace app::desktop {

void PaintAds(ImDrawList& list, const DesktopWindow& window, const CanvasMapping& m, const AdOverlay& ads) {
  const float s = m.scale;
  for (const adsdk::DisplayedBanner& banner : ads.banners()) {
    const ui::Rect r = m.ToWindow(AdOverlay::BannerRect(banner));
    list.AddRectFilled(Min(r), Max(r), ToImU32({0.93f, 0.93f, 0.90f, 1}));
    // The floor of one pixel keeps the outline visible when the window is much smaller than the
    // canvas.
    list.AddRect(Min(r), Max(r), ToImU32({0.45f, 0.45f, 0.42f, 1}), 0, 0, std::max(1.0f, 2 * s));
    DrawTextIn(list, window, r, "Ad", {0.35f, 0.35f, 0.33f, 1}, std::min(r.h * 0.3f, 40 * s),
               ui::TextAlign::Centre);
  }
  // The dereference of showing() below relies on this test: covering() has to imply that an ad is
  // showing.
  if (!ads.covering()) return;

  const adsdk::ShowingAd& ad = *ads.showing();
  const ui::Rect screen = m.canvasArea();
  list.AddRectFilled(Min(screen), Max(screen), ToImU32({0.04f, 0.05f, 0.07f, 1}));
  // Canvas units: the card spans 240 to 1040 across and 150 to 570 down, and the texts below are
  // placed inside it with the same left edge and width.
  const ui::Rect card = m.ToWindow(ui::Rect{240, 150, 800, 420});
  // ImGui takes the corner colours clockwise from the upper left: upper left, upper right, bottom
  // right, bottom left.
  list.AddRectFilledMultiColor(Min(card), Max(card), ToImU32({0.22f, 0.30f, 0.55f, 1}),
                               ToImU32({0.42f, 0.22f, 0.50f, 1}), ToImU32({0.20f, 0.12f, 0.30f, 1}),
                               ToImU32({0.10f, 0.16f, 0.34f, 1}));
  const bool rewarded =
      ad.format == adsdk::AdFormat::Rewarded || ad.format == adsdk::AdFormat::RewardedInterstitial;
  DrawTextIn(list, window, m.ToWindow(ui::Rect{240, 200, 800, 120}), "Ad", ui::kWhite, 96 * s,
             ui::TextAlign::Centre, true);
  DrawTextIn(list, window, m.ToWindow(ui::Rect{240, 330, 800, 50}), std::string(adsdk::ToString(ad.format)),
             {0.85f, 0.87f, 0.95f, 1}, 34 * s, ui::TextAlign::Centre);
  DrawTextIn(list, window, m.ToWindow(ui::Rect{240, 390, 800, 40}),
             rewarded ? "Watch to the end to earn the reward" : "The game continues when the ad ends",
             {0.75f, 0.78f, 0.88f, 1}, 24 * s, ui::TextAlign::Centre);
  DrawTextIn(list, window, m.ToWindow(ui::Rect{240, 470, 800, 60}), std::to_string(ads.secondsLeft()),
             {1, 0.85f, 0.3f, 1}, 52 * s, ui::TextAlign::Centre, true);

  const ui::Rect close = m.ToWindow(AdOverlay::CloseButtonRect());
  // The circle takes its radius from the width alone, so it fills the button's rect only when that
  // is square.
  const ImVec2 c(close.x + close.w / 2, close.y + close.h / 2);
  list.AddCircleFilled(c, close.w / 2, ToImU32({0.2f, 0.2f, 0.22f, 0.9f}), 32);
  list.AddCircle(c, close.w / 2, ToImU32({0.8f, 0.8f, 0.82f, 1}), 32, std::max(1.0f, 2 * s));
  // Half the cross's extent: a button 50 pixels wide has a radius of 25 and arms reaching 10
  // pixels from the centre on both axes.
  const float k = close.w * 0.2f;
  const ImU32 cross = ToImU32(ui::kWhite);
  list.AddLine(ImVec2(c.x - k, c.y - k), ImVec2(c.x + k, c.y + k), cross, std::max(1.5f, 4 * s));
  list.AddLine(ImVec2(c.x - k, c.y + k), ImVec2(c.x + k, c.y - k), cross, std::max(1.5f, 4 * s));
}

void PaintFrameStats(const FrameStats& stats, const char* vsync, bool audible) {
  const FrameStats::Sample median = stats.Median();
  ImGui::SetNextWindowPos(ImVec2(8, 8));
  ImGui::SetNextWindowBgAlpha(0.7f);
  // NoInputs lets the mouse through to what lies below, and NoSavedSettings keeps the window out
  // of ImGui's settings file.
  const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                 ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                 ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  if (ImGui::Begin("frame times", nullptr, flags)) {
    // A zero median, which would divide by zero, is shown as 0 fps. The samples are in seconds:
    // 0.020 prints as 20.00 ms and 50 fps.
    const double fps = median.frame > 0 ? 1.0 / median.frame : 0;
    ImGui::Text("frame %6.2f ms  (%.0f fps)", median.frame * 1e3, fps);
    ImGui::Text("logic %6.2f ms", median.logic * 1e3);
    ImGui::Text("draw  %6.2f ms", median.draw * 1e3);
    ImGui::Text("median of %zu frames, %s, sound %s", stats.count(), vsync, audible ? "on" : "off");
  }
  // ImGui requires End after Begin even when Begin returned false, so it stays outside the if.
  ImGui::End();
}

}  // namespace app::desktop
