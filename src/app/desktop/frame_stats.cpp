/*
 * Keeps the timings in a ring and takes the median of each kind separately, so the three results
 * may stem from different frames.
 */
#include "app/desktop/frame_stats.h"

#include <algorithm>
#include <vector>

namespace app::desktop {
namespace {

double MedianOf(std::vector<double> values) {
  if (values.empty()) return 0;
  const std::size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid), values.end());
  if (values.size() % 2 == 1) return values[mid];
  const double upper = values[mid];
  // nth_element leaves nothing larger before mid, so the lower middle is the maximum there: 4, 1,
  // 3, 2 gives (2 + 3) / 2 = 2.5.
  const double lower = *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(mid));
  return (lower + upper) / 2;
}

}  // namespace

void FrameStats::Add(const Sample& sample) {
  samples_[next_] = sample;
  // Once full, the oldest sample is overwritten.
  next_ = (next_ + 1) % kWindow;
  count_ = std::min(count_ + 1, kWindow);
}

FrameStats::Sample FrameStats::Median() const {
  std::vector<double> frame, logic, draw;
  for (std::size_t i = 0; i < count_; ++i) {
    frame.push_back(samples_[i].frame);
    logic.push_back(samples_[i].logic);
    draw.push_back(samples_[i].draw);
  }
  return {MedianOf(std::move(frame)), MedianOf(std::move(logic)), MedianOf(std::move(draw))};
}

}  // namespace app::desktop
