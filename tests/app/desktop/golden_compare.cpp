/*
 * Compares a drawn frame with a recorded PNG pixel by pixel and turns the outcome into a test
 * assertion. In refresh mode the frame becomes the new recording and nothing is compared.
 * Otherwise the recording is read and compared, and the share of differing pixels is held against
 * the tolerance. On a mismatch the mask from the comparison colours a diff picture, which is saved
 * next to the frame; an empty mask stands for pictures that could not be compared at all.
 */
#include "golden_compare.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <png.h>

#include "app/desktop/png_file.h"

namespace desktop_testing {
namespace {

namespace fs = std::filesystem;

bool Ignored(const std::vector<ui::Rect>& ignored, int x, int y) {
  // The centre of the pixel decides, so a rectangle from x 10 to 20 covers pixels 10 to 19
  // whichever way its edges are counted.
  const glm::vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
  return std::any_of(ignored.begin(), ignored.end(), [&](const ui::Rect& r) { return r.Contains(p); });
}

fs::path MismatchFolder() {
  // With an error code the lookup reports failure without throwing, and the folder then falls back
  // to the current directory.
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return (error ? fs::current_path() : program.parent_path()) / "golden-mismatch";
}

}  // namespace

GoldenComparison Compare(const Screenshot& frame, const Screenshot& golden,
                         const std::vector<ui::Rect>& ignored, int channel_tolerance) {
  GoldenComparison result;
  if (frame.width != golden.width || frame.height != golden.height || frame.empty() || golden.empty()) {
    // Every pixel counts as differing, such as 5000 of 5000 for a 100 by 50 frame, and the minimum
    // of 1 keeps the total above zero for an empty one. The mask is left empty on purpose, as
    // callers tell this case by it.
    result.differing = result.compared = std::max(1, frame.width * frame.height);
    return result;
  }
  result.mask.assign(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height), false);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      // Ignored pixels enter neither count, so the share is taken over the remaining ones alone.
      if (Ignored(ignored, x, y)) continue;
      ++result.compared;
      const auto a = frame.At(x, y), b = golden.At(x, y);
      bool differs = false;
      // Alpha is left out. One channel beyond the tolerance is enough: 200 against 203 differs at
      // a tolerance of 2 but not at 3.
      for (int c = 0; c < 3; ++c) differs = differs || std::abs(int{a[c]} - int{b[c]}) > channel_tolerance;
      if (!differs) continue;
      ++result.differing;
      result.mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) +
                  static_cast<std::size_t>(x)] = true;
    }
  return result;
}

Screenshot DiffPicture(const Screenshot& frame, const GoldenComparison& comparison,
                       const std::vector<ui::Rect>& ignored) {
  Screenshot diff = frame;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const std::size_t i =
          static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x);
      std::uint8_t* p = &diff.rgba[i * 4];
      // The average brightness cut to a third, so the marked pixels stand out: 90, 120 and 150
      // give 360 / 3 / 3 = 40.
      const auto grey = static_cast<std::uint8_t>((p[0] + p[1] + p[2]) / 3 / 3);
      // The mask must be checked for being empty before it is indexed.
      if (!comparison.mask.empty() && comparison.mask[i]) {
        p[0] = 255, p[1] = 0, p[2] = 255;
      } else if (Ignored(ignored, x, y)) {
        // Ignored areas get a blue tint: a grey of 40 becomes 40, 40, 130.
        p[0] = grey, p[1] = grey, p[2] = static_cast<std::uint8_t>(std::min(255, grey + 90));
      } else {
        p[0] = p[1] = p[2] = grey;
      }
      p[3] = 255;
    }
  return diff;
}

Screenshot ReadPng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Screenshot shot;
  // A file that is missing or no PNG gives an empty picture, which callers test with empty().
  if (!png_image_begin_read_from_file(&image, path.c_str())) return shot;
  // Set between the two read calls, so that libpng converts whatever the file holds to RGBA. The
  // buffer size below is worked out from this format, four bytes a pixel.
  image.format = PNG_FORMAT_RGBA;
  shot.width = static_cast<int>(image.width);
  shot.height = static_cast<int>(image.height);
  shot.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, shot.rgba.data(), 0, nullptr)) shot = {};
  return shot;
}

std::string GoldenFolder() {
  // Built from the path of this source file at compile time, so the source tree has to be there
  // when the tests run.
  return (fs::path(__FILE__).parent_path() / "golden").string();
}

bool RefreshingGoldens() {
  const char* refresh = std::getenv("STEELDROP_REFRESH_GOLDENS");
  // Only the exact value 1 switches recording on; unset, 0 or true leave it off.
  return refresh && std::string(refresh) == "1";
}

::testing::AssertionResult MatchesGolden(const std::string& name, const Screenshot& frame,
                                         const std::vector<ui::Rect>& ignored, GoldenTolerance tolerance) {
  const fs::path golden_path = fs::path(GoldenFolder()) / (name + ".png");
  std::string error;
  if (RefreshingGoldens()) {
    fs::create_directories(golden_path.parent_path());
    if (!app::desktop::WritePng(golden_path.string(), frame, error))
      return ::testing::AssertionFailure() << name << ": " << golden_path << " not written: " << error;
    return ::testing::AssertionSuccess();
  }
  const Screenshot golden = ReadPng(golden_path.string());
  if (golden.empty())
    return ::testing::AssertionFailure()
           << name << ": no golden picture at " << golden_path
           << "; record the goldens with scripts/refresh-goldens (or run this test with "
              "STEELDROP_REFRESH_GOLDENS=1) and look at them before committing them";
  const GoldenComparison comparison = Compare(frame, golden, ignored, tolerance.channel);
  if (comparison.share() <= tolerance.share) return ::testing::AssertionSuccess();

  const fs::path folder = MismatchFolder();
  fs::create_directories(folder);
  const fs::path drawn = folder / (name + ".png"), diff = folder / (name + "-diff.png");
  std::ostringstream saved;
  // The diff is written only after the frame has been saved, and whichever write fails leaves its
  // reason in error.
  if (app::desktop::WritePng(drawn.string(), frame, error) &&
      app::desktop::WritePng(diff.string(), DiffPicture(frame, comparison, ignored), error))
    saved << "the frame is in " << drawn << ", the differing pixels (magenta) in " << diff;
  else
    saved << "the frame could not be saved: " << error;
  auto failure = ::testing::AssertionFailure() << name << " differs from " << golden_path << ": ";
  if (comparison.mask.empty())
    failure << "a " << frame.width << "x" << frame.height << " frame against a " << golden.width << "x"
            << golden.height << " golden";
  else
    failure << comparison.differing << " of " << comparison.compared << " pixels ("
            << 100 * comparison.share() << " %, " << 100 * tolerance.share << " % allowed) off by more than "
            << tolerance.channel;
  return failure << "; " << saved.str()
                 << ". If the change is meant, re-record with scripts/refresh-goldens.";
}

}  // namespace desktop_testing
