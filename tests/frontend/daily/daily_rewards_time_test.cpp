/*
 * Checks the text form in which claim times are stored: a local date and time with seven fraction
 * digits and a zone offset. Formatting takes local ticks and an offset in minutes, and parsing
 * takes the offset now in force and returns ticks in that zone, or nothing when the text is
 * refused.
 */
#include <string>

#include <gtest/gtest.h>

#include "frontend/round_trip_time.h"
#include "platform/engine/local_clock.h"

namespace {

// The text must be valid, as the result is dereferenced unchecked. `subsecond` is in ticks.
std::int64_t At(const char* iso, std::int64_t subsecond = 0) {
  return engine::DateTime::ParseIso(iso)->ticks() + subsecond;
}

constexpr std::int64_t kMinute = 60 * engine::kTicksPerSecond;

TEST(RoundTripTime, WritesSevenFractionDigitsAndTheOffsetAndReadsItBack) {
  struct Case {
    std::int64_t ticks;
    int offset;
    const char* text;
  };
  const Case cases[] = {
      {At("2026-12-22T10:15:30", 1234567), 60, "2026-12-22T10:15:30.1234567+01:00"},
      {At("2026-01-05T23:59:59", 9999999), -330, "2026-01-05T23:59:59.9999999-05:30"},
      {At("2000-02-29T00:00:00"), 0, "2000-02-29T00:00:00.0000000+00:00"},
  };
  // Reading under the offset used for writing must give back the same ticks, down to the last
  // fraction digit.
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRoundTrip(c.ticks, c.offset), c.text);
    EXPECT_EQ(ParseRoundTrip(c.text, c.offset), c.ticks) << c.text;
  }
}

TEST(RoundTripTime, ATimeStoredUnderAnotherOffsetIsTheSameInstantInTheCurrentZone) {
  const std::int64_t stored = At("2026-12-22T10:00:00");
  // 10:00 at +01:00 is 09:00 UTC and so 11:00 at +02:00, which is 60 minutes more. `Z` counts as
  // offset zero.
  EXPECT_EQ(ParseRoundTrip("2026-12-22T10:00:00.0000000+01:00", 120), stored + 60 * kMinute);
  EXPECT_EQ(ParseRoundTrip("2026-12-22T10:00:00.0000000Z", 60), stored + 60 * kMinute);
  EXPECT_EQ(ParseRoundTrip("2026-12-22T10:00:00.0000000-02:00", -120), stored);
}

// Moved into the current zone, a text at the very ends of the calendar can leave the years the clock shows:
// refused, as a date the game could not write back.
TEST(RoundTripTime, ATimeThatTheZoneMovesOutOfTheClocksYearsIsRefused) {
  // Going from -14:10 to -14:00 adds ten minutes and leaves year 9999. The next case falls an hour
  // before year 1, while the last one reaches just 23:30 and is accepted.
  EXPECT_EQ(ParseRoundTrip("9999-12-31T23:59:59.9999999-14:10", -14 * 60), std::nullopt);
  EXPECT_EQ(ParseRoundTrip("0001-01-01T00:00:00.0000000+01:00", 0), std::nullopt);
  EXPECT_NE(ParseRoundTrip("9999-12-31T23:00:00.0000000+00:00", 30), std::nullopt);
}

TEST(RoundTripTime, AnythingButTheExactFormIsRefused) {
  // Mostly near misses of the valid form, such as six or eight fraction digits, a trailing space,
  // or 29 February in a year that is not a leap year.
  const char* bad[] = {
      "",
      "garbage",
      "2026-12-22T10:15:30+01:00",
      "2026-12-22T10:15:30.123456+01:00",
      "2026-12-22T10:15:30.12345678+01:00",
      "2026-12-22T10:15:30.1234567",
      "2026-12-22T10:15:30.1234567+0100",
      "2026-12-22T10:15:30.1234567+01:00 ",
      "2026-12-22 10:15:30.1234567+01:00",
      "2026-12-22T10:15:30.12a4567+01:00",
      "2026-13-22T10:15:30.1234567+01:00",
      "2026-02-29T10:15:30.1234567+01:00",
      "2026-12-22T24:00:00.0000000+01:00",
      "2026-12-22T10:15:30.1234567+15:00",
      "2026-12-22T10:15:30.1234567*01:00",
      "2026-12-22T10:15:30.1234567+01:60",
  };
  for (const char* text : bad) EXPECT_EQ(ParseRoundTrip(text, 0), std::nullopt) << '"' << text << '"';
}

}  // namespace
