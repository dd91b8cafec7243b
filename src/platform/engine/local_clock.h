#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/time.h"

namespace engine {

// 100-nanosecond ticks per second; dates count ticks since 0001-01-01 00:00:00.
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;

// A calendar date and time of day, to the tick.
struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  std::int64_t subsecondTicks = 0;

  std::int64_t ticks() const;
  static DateTime FromTicks(std::int64_t ticks);
  // "YYYY-MM-DDTHH:MM:SS"; nullopt when malformed or not a real date.
  static std::optional<DateTime> ParseIso(std::string_view text);
  std::string ToIso() const;  // "YYYY-MM-DDTHH:MM:SS"
};

// The device's local clock. It starts at the system's local time and then runs with the frame clock's real
// time, so headless runs (whose frames advance by a fixed step) see time pass exactly as far as they run.
// Tests and the console set or move it. It stays within the years 1 to 9999, the dates the game writes and
// reads back in four digits: a setting or a move that would leave them is refused.
class LocalClock {
 public:
  explicit LocalClock(const Time& frame_clock);

  std::int64_t NowTicks() const;
  DateTime Now() const { return DateTime::FromTicks(NowTicks()); }
  // Offset of local time from UTC, in minutes (taken from the system's time zone at start).
  int utcOffsetMinutes() const { return utc_offset_minutes_; }

  // The first and last moments the clock can show.
  static std::int64_t MinTicks();
  static std::int64_t MaxTicks();

  // False (and the clock unchanged) for a time outside the years 1 to 9999.
  bool Set(const DateTime& local_now);
  bool SetTicks(std::int64_t local_ticks);
  // False (and the clock unchanged) when the move would leave the years 1 to 9999.
  bool Advance(double seconds);
  void SetUtcOffsetMinutes(int minutes) { utc_offset_minutes_ = minutes; }

 private:
  const Time& frame_clock_;
  std::int64_t base_ticks_ = 0;
  double base_realtime_ = 0;
  int utc_offset_minutes_ = 0;
};

}  // namespace engine
