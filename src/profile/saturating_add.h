#pragma once

#include <algorithm>
#include <limits>

// a + b, held at the int limits instead of overflowing (a balance near the limit must not wrap around).
inline int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
