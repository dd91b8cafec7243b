#include "loadout/health_factor.h"

#include <algorithm>
#include <limits>

#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"

namespace {

int Multiplied(int value, int factor) {
  const long long product = static_cast<long long>(value) * factor;
  return static_cast<int>(
      std::clamp<long long>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void ApplyHealthFactor(int& hitPoints, int& maxHitPoints) {
  int factor = engine::Engine::current().profile().GetInt(MyGameConstants::healthFactor, 1);
  // Only the store writes the factor (1 or 2); a value below 1 from a damaged profile would start the
  // player dead, so it counts as 1.
  factor = std::max(factor, 1);
  hitPoints = Multiplied(hitPoints, factor);
  maxHitPoints = Multiplied(maxHitPoints, factor);
}
