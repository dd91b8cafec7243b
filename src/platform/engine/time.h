#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

// The frame clock. The frame loop captures it once per frame; every reader in that frame sees the same
// values.
struct Time {
  // Scale of game time: 1 in play; the game uses tiny values (1e-7, 1e-5) to freeze a scene without stopping
  // it.
  double timeScale = 1.0;
  // Longest frame time that game time follows; a longer frame (a hitch) advances game time by this much only.
  double maximumDeltaTime = 1.0 / 3.0;
  static constexpr double kDefaultFixedDeltaTime = 0.02;
  double fixedDeltaTime = kDefaultFixedDeltaTime;

  double deltaTime = 0;             // min(frame time, maximumDeltaTime) * timeScale
  double unscaledDeltaTime = 0;     // the frame time itself
  double time = 0;                  // scaled game time since start
  double fixedTime = 0;             // game time of the last fixed step
  double realtimeSinceStartup = 0;  // unscaled time since start
  std::uint64_t frameCount = 0;     // frames stepped so far; the current frame's number while it runs
  bool inFixedStep = false;
  // Where this frame lies between the last fixed step and the next, from 0 to 1: what moves in fixed steps
  // is shown that far along, so that motion looks smooth at any frame rate.
  double fixedStepFraction = 0;

  void BeginFrame(double frame_seconds) {
    ++frameCount;
    unscaledDeltaTime = frame_seconds;
    deltaTime = std::min(frame_seconds, maximumDeltaTime) * timeScale;
    time += deltaTime;
    realtimeSinceStartup += frame_seconds;
  }
};

}  // namespace engine
