#pragma once

#include <cstdint>

#include "app/replay/recording.h"

namespace analytics {
class AnalyticsService;
}
namespace engine {
class Engine;
}

namespace app::replay {

// Hashes of the game's state after a frame (over exact bit patterns: the same build replaying the same
// input gives the same numbers, and any difference in where something is shows).
FrameDigest DigestFrame(const engine::Engine& engine, const analytics::AnalyticsService& analytics);
// What a run ends with: the world as the last mission left it (`last_mission_world`, the digest's world of
// the last frame in a mission scene), the profile, and the names of the analytics events sent, in order
// (their times are the wall clock's, so they are left out).
std::uint64_t OutcomeHash(const engine::Engine& engine, const analytics::AnalyticsService& analytics,
                          std::uint64_t last_mission_world);
// The scenes whose world the outcome keeps: the missions (not the splash or the menu).
inline bool IsMissionScene(int scene_index) {
  return scene_index >= 2;
}

}  // namespace app::replay
