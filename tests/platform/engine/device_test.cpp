/*
 * Covers three engine services: opening links, the local clock and the date type beneath it. Links
 * go through a recording device, so a test sees whether a request got past the engine's filter.
 * The clock is set, moved and left to run with the world's frames, and its readings are compared
 * as ISO text. The date tests then fix the tick origin and what the parser refuses.
 */
#include <limits>

#include <gtest/gtest.h>

#include "platform/engine/device.h"
#include "platform/engine/local_clock.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

struct LinkCase {
  const char* url;
  bool opened;
};

class Links : public ::testing::TestWithParam<LinkCase> {};

// The return value, the calls that reached the device and the log must agree: a refused link makes
// no call and leaves a log line.
TEST_P(Links, OnlyPlainWebAndMailLinksAreOpened) {
  TestWorld w;
  const bool opened = w.engine.OpenURL(GetParam().url);
  EXPECT_EQ(opened, GetParam().opened);
  EXPECT_EQ(w.device.calls.size(), GetParam().opened ? 1u : 0u);
  if (!opened) {
    // rfind with position 0 matches only at the start, so zero means that the line begins with
    // this text.
    EXPECT_EQ(w.log.Last(1)[0].rfind("Refused to open link", 0), 0u);
  }
}

// The refused rows include other schemes, shell characters, a line break and a missing host. The
// upper-case one shows that the scheme must be in lower case.
INSTANTIATE_TEST_SUITE_P(Engine, Links,
                         ::testing::Values(LinkCase{"https://example.com/privacy", true},
                                           LinkCase{"http://example.com", true},
                                           LinkCase{"mailto:studio@example.com", true},
                                           LinkCase{"file:///etc/passwd", false},
                                           LinkCase{"javascript:alert(1)", false}, LinkCase{"--help", false},
                                           LinkCase{"https://a.com/$(rm -rf ~)", false},
                                           LinkCase{"https://a.com/\nx", false}, LinkCase{"https://", false},
                                           LinkCase{"", false}, LinkCase{"HTTPS://EXAMPLE.COM", false}));

// The table's tests run under the suite name Engine/Links, so this plain test does not mix two
// fixtures in one suite.
TEST(Links, AnOverlongLinkIsRefused) {
  TestWorld w;
  EXPECT_FALSE(w.engine.OpenURL("https://example.com/" + std::string(3000, 'a')));
}

TEST(LocalClock, RunsWithTheFrameClockAndCanBeSetAndMoved) {
  TestWorld w;
  const auto start = engine::DateTime::ParseIso("2026-12-31T23:59:30").value();
  w.engine.clock().Set(start);
  EXPECT_EQ(w.engine.clock().Now().ToIso(), "2026-12-31T23:59:30");
  // 30 seconds reach midnight and 15 more follow, so day, month and year all roll over.
  w.Wait(45);
  EXPECT_EQ(w.engine.clock().Now().ToIso(), "2027-01-01T00:00:15");
  w.engine.clock().Advance(-86400);
  EXPECT_EQ(w.engine.clock().Now().ToIso(), "2026-12-31T00:00:15");
}

TEST(LocalClock, StaysWithinTheYearsOneToNineThousandNineHundredNinetyNine) {
  TestWorld w;
  engine::LocalClock& clock = w.engine.clock();
  ASSERT_TRUE(clock.Set(engine::DateTime::ParseIso("9999-12-31T23:00:00").value()));
  struct Move {
    double seconds;
    bool allowed;
  };
  // The moves act on one clock in turn, so their order counts. From 23:00:00, 7200 s would pass
  // the end of year 9999, while 3599 s lands on 23:59:59. The later ones start from there, and the
  // huge and infinite values must be refused before they overflow the tick count.
  for (const Move m : {Move{7200, false}, Move{3599, true}, Move{1e11, false}, Move{-1e18, false},
                       Move{std::numeric_limits<double>::infinity(), false}}) {
    const std::string before = clock.Now().ToIso();
    EXPECT_EQ(clock.Advance(m.seconds), m.allowed) << m.seconds;
    if (!m.allowed) {
      EXPECT_EQ(clock.Now().ToIso(), before) << "a refused move leaves the clock";
    }
  }
  EXPECT_EQ(clock.Now().ToIso(), "9999-12-31T23:59:59");
  // Advance refuses a move past the end, but frame time cannot be refused, so here the clock holds
  // its last value.
  w.Wait(10);
  EXPECT_EQ(clock.Now().ToIso(), "9999-12-31T23:59:59") << "the clock stops at the last moment it can show";
  EXPECT_FALSE(clock.SetTicks(engine::LocalClock::MaxTicks() + 1));
  // The other end of the range: one second before year one does not exist.
  ASSERT_TRUE(clock.Set(engine::DateTime{1, 1, 1}));
  EXPECT_FALSE(clock.Advance(-1));
  EXPECT_EQ(clock.Now().ToIso(), "0001-01-01T00:00:00");
}

TEST(DateTime, TicksCountFromYearOne) {
  EXPECT_EQ(engine::DateTime{}.ticks(), 0);
  // One day is 86400 seconds, so the second of January is that many times the ticks of a second.
  EXPECT_EQ((engine::DateTime{1, 1, 2}.ticks()), 86400LL * engine::kTicksPerSecond);
  // 2000-01-01 is 730119 days after 0001-01-01.
  EXPECT_EQ((engine::DateTime{2000, 1, 1}.ticks()), 730119LL * 86400 * engine::kTicksPerSecond);
  const auto leap = engine::DateTime::ParseIso("2024-02-29T12:00:00");
  ASSERT_TRUE(leap);
  // The round trip through ticks must keep the leap day.
  EXPECT_EQ(engine::DateTime::FromTicks(leap->ticks()).ToIso(), "2024-02-29T12:00:00");
}

TEST(DateTime, MalformedOrImpossibleDatesDoNotParse) {
  // In order: a leap day in a common year, month 13, hour 24, missing zero padding, plain words,
  // and a letter in the last digit's place.
  for (const char* bad : {"2023-02-29T00:00:00", "2026-13-01T00:00:00", "2026-01-01T24:00:00",
                          "2026-1-1T0:0:0", "tomorrow", "2026-01-01T00:00:0x"})
    EXPECT_FALSE(engine::DateTime::ParseIso(bad)) << bad;
}

}  // namespace
