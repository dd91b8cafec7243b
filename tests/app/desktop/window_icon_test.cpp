/*
 * Samples the pixels of the drawn emblem: clear corners, a gold drop, a steel badge beside it and
 * an alpha outline that is the same on both halves.
 */
#include "app/desktop/window_icon.h"

#include <array>
#include <cstdint>

#include <gtest/gtest.h>

namespace app::desktop {
namespace {

using Pixel = std::array<int, 4>;

// Pixels lie row by row at four bytes each: at size 32, x 3 and y 2 begin at byte (2 * 32 + 3) * 4
// = 268.
Pixel At(const std::vector<std::uint8_t>& emblem, int size, int x, int y) {
  const std::size_t i =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 4;
  return {emblem[i], emblem[i + 1], emblem[i + 2], emblem[i + 3]};
}

TEST(WindowIcon, TheEmblemIsAGoldDropOnASteelBadgeOnATransparentGroundWithAMirroredOutline) {
  const int size = kIconSize;
  const std::vector<std::uint8_t> emblem = DrawEmblem(size);
  // Ends the test when the size is wrong, as At indexes the buffer without a check.
  ASSERT_EQ(emblem.size(), static_cast<std::size_t>(size * size * 4));
  for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
    EXPECT_EQ(At(emblem, size, x, y)[3], 0) << "corner " << x << "," << y;

  const Pixel drop = At(emblem, size, size / 2, size * 5 / 8);  // the drop's round part
  EXPECT_EQ(drop[3], 255);
  EXPECT_GT(drop[0], 200);
  // Red must lead blue by more than 100, which rules out grey and white.
  EXPECT_GT(drop[0], drop[2] + 100) << "gold";
  const Pixel badge = At(emblem, size, size / 5, size / 2);  // left of the drop, inside the rim
  EXPECT_EQ(badge[3], 255);
  EXPECT_GE(badge[2], badge[0]) << "steel";
  EXPECT_LT(badge[0] - badge[2], 10);

  // The gleam lights the drop's left: only the outline is mirrored.
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size / 2; ++x)
      ASSERT_NEAR(At(emblem, size, x, y)[3], At(emblem, size, size - 1 - x, y)[3], 1) << x << "," << y;
}

}  // namespace
}  // namespace app::desktop
