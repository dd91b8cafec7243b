#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/desktop_window.h"
#include "platform/ui/rect_transform.h"

namespace desktop_testing {

using app::desktop::Screenshot;

// How far a frame may stray from its golden picture. llvmpipe draws the same frame bit for bit run after
// run; a Mesa upgrade may move anti-aliased edges and glyphs a little, which these allow for.
struct GoldenTolerance {
  int channel = 16;      // a pixel differs when one of its colour channels is further off than this
  double share = 0.005;  // share of the compared pixels that may differ
};

struct GoldenComparison {
  int differing = 0;
  int compared = 0;
  std::vector<bool> mask;  // per pixel, row by row: true where it differs (empty when the sizes differ)

  double share() const { return compared ? static_cast<double>(differing) / compared : 0; }
};

// Pixel by pixel, leaving out the window rects in `ignored`. Frames of different sizes differ everywhere.
GoldenComparison Compare(const Screenshot& frame, const Screenshot& golden,
                         const std::vector<ui::Rect>& ignored, int channel_tolerance);

// The frame greyed and darkened, with the differing pixels in magenta and the ignored rects tinted blue.
Screenshot DiffPicture(const Screenshot& frame, const GoldenComparison& comparison,
                       const std::vector<ui::Rect>& ignored);

// An 8-bit RGBA PNG read back (empty when it cannot be read).
Screenshot ReadPng(const std::string& path);

// The folder of the golden pictures, tests/app/desktop/golden in the source tree.
std::string GoldenFolder();

// Whether this run records the goldens instead of comparing with them (STEELDROP_REFRESH_GOLDENS=1, as
// scripts/refresh-goldens sets it).
bool RefreshingGoldens();

// Compares `frame` with golden/<name>.png. On a mismatch the frame and a diff picture are saved in
// golden-mismatch/ next to the test program, and the failure says where; a missing golden fails with how to
// record it. While refreshing, the frame becomes the golden.
::testing::AssertionResult MatchesGolden(const std::string& name, const Screenshot& frame,
                                         const std::vector<ui::Rect>& ignored,
                                         GoldenTolerance tolerance = {});

}  // namespace desktop_testing
