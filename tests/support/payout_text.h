#pragma once

#include <string>

namespace testing_support {

// "+N", as the menus show a payout of N coins (appended: g++ 12 at -O3 takes "+" + std::to_string(N) for an
// overflow).
inline std::string PayoutText(int coins) {
  std::string text = "+";
  text += std::to_string(coins);
  return text;
}

}  // namespace testing_support
