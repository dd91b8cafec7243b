/*
 * Converts between clock ticks and a fixed-width date-time text with seven fraction digits and a
 * zone. The parser relies on fixed positions, checking length and separators before it converts
 * digits, and shifts the result from the stored offset to the caller's.
 */
#include "frontend/round_trip_time.h"

#include <cstdio>
#include <cstdlib>

#include "platform/engine/local_clock.h"

namespace {

constexpr std::int64_t kTicksPerMinute = 60 * engine::kTicksPerSecond;
// "YYYY-MM-DDTHH:MM:SS" then ".fffffff".
constexpr std::size_t kDateTimeLength = 19;
constexpr std::size_t kFractionDigits = 7;

// Refuses signs and spaces as well as empty text, so Number can convert without checks of its own.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Expects text that passed AllDigits. The longest input here is seven digits, at most 9999999,
// which fits an int.
int Number(std::string_view digits) {
  int v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  return v;
}

}  // namespace

std::string FormatRoundTrip(std::int64_t localTicks, int utcOffsetMinutes) {
  const engine::DateTime dt = engine::DateTime::FromTicks(localTicks);
  // The sign is printed separately, so the division works on the magnitude: -90 becomes "-01:30".
  const int offset = std::abs(utcOffsetMinutes);
  char text[64];
  std::snprintf(text, sizeof text, "%s.%07lld%c%02d:%02d", dt.ToIso().c_str(),
                static_cast<long long>(dt.subsecondTicks), utcOffsetMinutes < 0 ? '-' : '+', offset / 60,
                offset % 60);
  return text;
}

std::optional<std::int64_t> ParseRoundTrip(std::string_view text, int utcOffsetMinutes) {
  // At least 28 characters are needed, which also makes the fixed positions read below valid.
  if (text.size() < kDateTimeLength + 1 + kFractionDigits + 1 || text[10] != 'T') return std::nullopt;
  const std::optional<engine::DateTime> date = engine::DateTime::ParseIso(text.substr(0, kDateTimeLength));
  if (!date || text[kDateTimeLength] != '.') return std::nullopt;
  const std::string_view fraction = text.substr(kDateTimeLength + 1, kFractionDigits);
  if (!AllDigits(fraction)) return std::nullopt;

  const std::string_view zone = text.substr(kDateTimeLength + 1 + kFractionDigits);
  int storedOffset = 0;
  if (zone != "Z") {
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' ||
        !AllDigits(zone.substr(1, 2)) || !AllDigits(zone.substr(4, 2)))
      return std::nullopt;
    const int hours = Number(zone.substr(1, 2)), minutes = Number(zone.substr(4, 2));
    if (hours > 14 || minutes > 59) return std::nullopt;
    // The sign covers hours and minutes together: "-01:30" gives -90.
    storedOffset = (zone[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
  }
  engine::DateTime dt = *date;
  dt.subsecondTicks = Number(fraction);
  // A text of 10:15 at +01:00 read at +02:00 moves by 120 - 60 minutes to 11:15. The cast comes
  // before the multiplication because an hour of ticks already exceeds a 32-bit int.
  const std::int64_t local =
      dt.ticks() + static_cast<std::int64_t>(utcOffsetMinutes - storedOffset) * kTicksPerMinute;
  // Moved into this zone, a moment at the very ends of the calendar may leave the years the clock shows.
  if (local < engine::LocalClock::MinTicks() || local > engine::LocalClock::MaxTicks()) return std::nullopt;
  return local;
}
