// The two stored date forms the game reads back — the console's and the clock's "YYYY-MM-DDTHH:MM:SS" and
// the reward calendar's round-trip text — read any text without fault, give only dates the clock can show,
// and what they read writes back to the same moment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "frontend/round_trip_time.h"
#include "platform/engine/local_clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the time zone (quarter hours from -14:00 to +14:00), the rest is the text.
  const int offset = (static_cast<int>(data[0]) % 113 - 56) * 15;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  if (const auto date = engine::DateTime::ParseIso(text)) {
    const std::int64_t ticks = date->ticks();
    if (ticks < engine::LocalClock::MinTicks() || ticks > engine::LocalClock::MaxTicks()) std::abort();
    const auto again = engine::DateTime::ParseIso(date->ToIso());
    if (!again || again->ticks() != ticks) std::abort();
  }
  if (const auto ticks = ParseRoundTrip(text, offset)) {
    const auto again = ParseRoundTrip(FormatRoundTrip(*ticks, offset), offset);
    if (!again || *again != *ticks) std::abort();
  }
  return 0;
}
