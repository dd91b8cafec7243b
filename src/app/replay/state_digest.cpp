/*
 * Reduces the state of the game to hashes that a recording and its replay can compare. DigestFrame
 * gives the per-frame digest, OutcomeHash one number for the whole run, and both build on the same
 * Hasher. Recordings store these values, so a change to the constants, the fields or their order
 * makes existing recordings diverge.
 */
#include "app/replay/state_digest.h"

#include <bit>
#include <cstring>
#include <string_view>
#include <variant>

#include "platform/analytics/analytics_service.h"
#include "platform/engine/engine.h"

namespace app::replay {
namespace {

// A word-at-a-time hash (multiply, rotate, multiply, as fast non-cryptographic hashes mix): cheap enough to
// run over every object each frame, and its own code, so it is the same in every build and library.
class Hasher {
 public:
  void Word(std::uint64_t w) {
    hash_ ^= w * 0x9E3779B97F4A7C15ULL;
    // The rotation brings high bits down, since a multiplication carries changes only upwards.
    // Each word is mixed into the result of the earlier ones, so order counts.
    hash_ = std::rotl(hash_, 27) * 0xC2B2AE3D27D4EB4FULL + 0x165667B19E3779F9ULL;
  }
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    // The length goes in first, so "ab" then "c" differs from "a" then "bc". Ten bytes become
    // three words: the length, eight bytes, and the last two padded with zeros.
    Word(size);
    for (; size >= 8; p += 8, size -= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      Word(w);
    }
    if (size > 0) {
      std::uint64_t w = 0;
      std::memcpy(&w, p, size);
      Word(w);
    }
  }
  template <class T>
  void Plain(const T& value) {
    // Hashes raw memory, so it suits plain numbers, not types with padding or pointers.
    Bytes(&value, sizeof value);
  }
  void Text(std::string_view text) { Bytes(text.data(), text.size()); }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

void HashTree(const engine::GameObject& o, Hasher& h, std::uint64_t& count) {
  ++count;
  h.Text(o.name());
  // The lowest bit is the active flag, the rest the component count: active with 3 components
  // gives 7.
  h.Word(static_cast<std::uint64_t>(o.activeSelf()) | o.components().size() << 1);
  const engine::Transform& t = o.transform();
  const float numbers[] = {t.localPosition.x, t.localPosition.y, t.localPosition.z, t.localRotation.w,
                           t.localRotation.x, t.localRotation.y, t.localRotation.z, t.localScale.x,
                           t.localScale.y,    t.localScale.z};
  h.Bytes(numbers, sizeof numbers);
  // The child count marks where each subtree ends, so moving an object to another parent changes
  // the hash.
  h.Word(o.childCount());
  for (const auto& child : o.children()) HashTree(*child, h, count);
}

std::uint64_t HashWorld(const engine::Engine& engine, std::uint64_t& count) {
  Hasher h;
  h.Text(engine.activeSceneName());
  for (const engine::GameObject* root : engine.roots()) HashTree(*root, h, count);
  return h.value();
}

std::uint64_t ProfileHash(const engine::Engine& engine) {
  Hasher h;
  for (const auto& [key, value] : engine.profile().All()) {
    h.Text(key);
    // The type index keeps an int apart from a float with the same bits.
    h.Plain(value.index());
    if (const int* i = std::get_if<int>(&value))
      h.Plain(*i);
    else if (const float* f = std::get_if<float>(&value))
      h.Plain(*f);
    else
      h.Text(std::get<std::string>(value));
  }
  return h.value();
}

std::uint64_t EventsHash(const analytics::AnalyticsService& analytics) {
  Hasher h;
  for (const analytics::LoggedEvent& e : analytics.Events()) h.Text(e.name);
  return h.value();
}

}  // namespace

FrameDigest DigestFrame(const engine::Engine& engine, const analytics::AnalyticsService& analytics) {
  FrameDigest d;
  d.scene = engine.activeSceneIndex();
  d.world = HashWorld(engine, d.objects);
  d.profile = ProfileHash(engine);
  // A frame compares only the number of events; their names enter through OutcomeHash.
  d.events = analytics.EventCount();
  return d;
}

std::uint64_t OutcomeHash(const engine::Engine& engine, const analytics::AnalyticsService& analytics,
                          std::uint64_t last_mission_world) {
  Hasher h;
  h.Plain(last_mission_world);
  h.Plain(ProfileHash(engine));
  h.Plain(EventsHash(analytics));
  return h.value();
}

}  // namespace app::replay
