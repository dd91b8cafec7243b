#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The round-trip text of a local date-time, as the reward calendar stores its last claim:
// "2026-12-22T10:15:30.1234567+01:00" (seven fractional-second digits and the offset from UTC).

// `localTicks` counts 100 ns ticks since 0001-01-01 00:00 local time; `utcOffsetMinutes` is the local
// offset from UTC at that moment.
std::string FormatRoundTrip(std::int64_t localTicks, int utcOffsetMinutes);

// The local time (ticks since year 1, at the current offset `utcOffsetMinutes`) of a text written by
// FormatRoundTrip, or by another writer of the same form ("Z" for UTC is read as offset 0). A text
// stored under another offset (a time-zone change since) is the same instant, moved to the current
// offset. nullopt when the text is not exactly of that form, names no real date, or lands outside the years
// the clock can show (1 to 9999) once moved to the current offset.
std::optional<std::int64_t> ParseRoundTrip(std::string_view text, int utcOffsetMinutes);
