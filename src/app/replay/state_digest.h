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
// Every object of the scene: its place in the tree, name, whether it is shown, its components and transform.
std::uint64_t WorldHash(const engine::Engine& engine);
std::uint64_t ProfileHash(const engine::Engine& engine);
// The names of the analytics events sent, in order (their times are the wall clock's, so they are left out).
std::uint64_t EventsHash(const analytics::AnalyticsService& analytics);
// What a replay ends with: the world as the last mission left it, the profile and the analytics events.
std::uint64_t OutcomeHash(std::uint64_t last_mission_world, std::uint64_t profile, std::uint64_t events);

}  // namespace app::replay
