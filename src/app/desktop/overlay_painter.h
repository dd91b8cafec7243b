#pragma once

#include "app/desktop/ad_overlay.h"
#include "app/desktop/canvas_mapping.h"
#include "app/desktop/frame_stats.h"

struct ImDrawList;

namespace app::desktop {

class DesktopWindow;

// Draws what the window puts over the game: banners as plain "Ad" boxes, a shown full-screen ad with its
// countdown and close button.
void PaintAds(ImDrawList& list, const DesktopWindow& window, const CanvasMapping& mapping,
              const AdOverlay& ads);

// The debug overlay (F3): median frame, logic and draw times over the last frames.
// `vsync` says how frames are paced ("vsync on", "vsync off", ...).
void PaintFrameStats(const FrameStats& stats, const char* vsync, bool audible);

}  // namespace app::desktop
