#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random source of a run, seeded at start-up (--seed): everything random in the game and the kit
// draws from it, so that a headless run with the same seed and commands plays out the same way.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
  void Seed(std::uint64_t seed) { engine_.seed(seed); }

  // In [0, 1).
  float Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_); }
  // In [min, max) for floats.
  float Range(float min, float max) { return min >= max ? min : min + (max - min) * Value(); }
  // In [min, max) for integers, as Unity's Random.Range(int, int); min when the range is empty.
  int Range(int min, int max) {
    if (min >= max) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
  }
  std::uint64_t Next() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace engine
