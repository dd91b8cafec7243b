#pragma once

#include <array>
#include <cstddef>

namespace app::desktop {

// Timings of the last frames, for the debug overlay: the whole frame, the game's logic (the engine's step)
// and the drawing, each as the median over the last 120 frames so that one hitch does not hide the trend.
class FrameStats {
 public:
  static constexpr std::size_t kWindow = 120;

  struct Sample {
    double frame = 0, logic = 0, draw = 0;  // seconds
  };

  void Add(const Sample& sample);
  // Medians over the frames recorded so far (at most kWindow); zeros before the first frame.
  Sample Median() const;
  std::size_t count() const { return count_; }

 private:
  std::array<Sample, kWindow> samples_{};
  std::size_t next_ = 0;
  std::size_t count_ = 0;
};

}  // namespace app::desktop
