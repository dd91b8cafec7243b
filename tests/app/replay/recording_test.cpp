/*
 * Round-trip tests of the recording's text format. Write feeds a start state, records and perhaps
 * an outcome through a RecordingWriter into a string, and ReadRecording parses it back from a
 * stream. The tests compare the two sides field by field, check that a text with no outcome keeps
 * its repeated frames, and match the exact error, with its line number, for malformed texts. Frame
 * supplies records that differ only where a test wants them to.
 */
#include "app/replay/recording.h"

#include <sstream>

#include <gtest/gtest.h>

namespace app::replay {
namespace {

// Two calls with the same arguments give equal records, which the repeat count needs; a different
// world is enough to make a frame new.
FrameRecord Frame(double seconds, std::uint64_t world) {
  FrameRecord f;
  f.seconds = seconds;
  f.digest = {1, 434, world, 0xfeedface12345678ULL, 3};
  return f;
}

// The writer holds back its count of repeated frames, so a text without an outcome gets
// PendingRepeats appended. Without that, frames at the end that equal the one before them would be
// missing.
std::string Write(const StartState& start, const std::vector<Record>& records,
                  std::optional<std::uint64_t> outcome) {
  std::ostringstream out;
  RecordingWriter writer(out);
  writer.Start(start);
  for (const Record& r : records) writer.Write(r);
  if (outcome) writer.Outcome(*outcome);
  return out.str() + (outcome ? "" : writer.PendingRepeats());
}

TEST(Recording, EverythingWrittenReadsBackExactly) {
  StartState start;
  start.seed = 77;
  start.window = true;
  // 0.3 has no exact binary form and is later compared with EXPECT_EQ, so the text must keep every
  // bit. adsLatency stays unset on purpose, to show that an unset field reads back as unset.
  start.adsFill = 0.3;
  start.adsAnswer = "close";
  start.clockTicks = 639346594978052608;
  start.utcOffsetMinutes = -300;
  // One value of each kind: integer, float and string. The quotes, line break, backslash, tab and
  // control byte would break a format of lines and quoted words if they were not escaped.
  start.profile = {{"Coins", 1500}, {"Volume", 0.1f}, {"Name \"x\"\n", std::string("a \\ \"b\"\tc\x01")}};

  FrameRecord clicked = Frame(1.0 / 60, 0x11223344);
  clicked.input.keys = {{engine::Key::W, true}, {engine::Key::Escape, false}};
  clicked.input.pointer = {640.25f, 1e-7f};
  clicked.input.buttons = {true, false, false};
  clicked.input.presses = {true, false, true};
  clicked.input.motion = {-3.5f, 0.1f};
  clicked.input.wheel = -1;
  clicked.input.moveStick = {0.25f, -1};
  clicked.input.lookStick = {-0.7f, 0.1f};
  clicked.before = {{"click", "3/0/12", {0, 0}, 0}, {"slide", "3/1", {0.3f, 0}, 0}};
  clicked.during = {{"ad_watch", "", {0, 0}, 0}, {"ad_banner", "", {0, 0}, 42}};
  FrameRecord held = Frame(0.25, 0x11223345);  // the pointer and the button stay where they were
  // Only pointer, buttons and sticks are copied. Keys, presses, motion and wheel stay at their
  // defaults, so a reader that carried those over from `clicked` would fail on this record.
  held.input.pointer = clicked.input.pointer;
  held.input.buttons = clicked.input.buttons;
  held.input.moveStick = clicked.input.moveStick;
  held.input.lookStick = clicked.input.lookStick;
  const std::vector<Record> records = {Frame(1.0 / 60, 1),
                                       Frame(1.0 / 60, 1),
                                       Frame(1.0 / 60, 1),
                                       ConsoleRecord{"press \"Play\" # x"},
                                       clicked,
                                       held,
                                       held,
                                       ConsoleRecord{"", true},
                                       Frame(0.1, 9)};
  const std::string text = Write(start, records, 0xabcdef0123456789ULL);
  // Three equal frames come first: one is written out in full and the other two become the count,
  // hence 2 and not 3.
  EXPECT_NE(text.find("same 2\n"), std::string::npos) << "repeated frames are counted, not written again\n"
                                                      << text;

  std::istringstream in(text);
  std::string error;
  const auto read = ReadRecording(in, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->start.seed, 77u);
  EXPECT_TRUE(read->start.window);
  EXPECT_EQ(read->start.adsFill, 0.3);
  EXPECT_FALSE(read->start.adsLatency);
  EXPECT_EQ(read->start.adsAnswer, "close");
  EXPECT_EQ(read->start.clockTicks, start.clockTicks);
  EXPECT_EQ(read->start.utcOffsetMinutes, -300);
  EXPECT_EQ(read->start.profile, start.profile);
  EXPECT_EQ(read->outcome, 0xabcdef0123456789ULL);
  // The reader must expand the counts again, giving nine records. This is an ASSERT because the
  // loop below indexes both vectors with the same i.
  ASSERT_EQ(read->records.size(), records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE("record " + std::to_string(i));
    // The kinds must agree before std::get is used, as it throws when the variant holds the other
    // type.
    ASSERT_EQ(read->records[i].index(), records[i].index());
    if (const auto* c = std::get_if<ConsoleRecord>(&records[i])) {
      EXPECT_EQ(std::get<ConsoleRecord>(read->records[i]).line, c->line);
      EXPECT_EQ(std::get<ConsoleRecord>(read->records[i]).end, c->end);
      continue;
    }
    const auto& want = std::get<FrameRecord>(records[i]);
    const auto& got = std::get<FrameRecord>(read->records[i]);
    EXPECT_EQ(got.seconds, want.seconds);
    EXPECT_EQ(got.input, want.input);
    EXPECT_EQ(got.before, want.before);
    EXPECT_EQ(got.during, want.during);
    EXPECT_EQ(got.digest.scene, want.digest.scene);
    EXPECT_EQ(got.digest.objects, want.digest.objects);
    // The file holds the world hash only in folded form, so the expected value is folded too; the
    // other digest fields are compared whole.
    EXPECT_EQ(got.digest.world, FoldedWorld(want.digest.world));
    EXPECT_EQ(got.digest.profile, want.digest.profile);
    EXPECT_EQ(got.digest.events, want.digest.events);
  }
}

TEST(Recording, ASavedRecordingSoFarEndsWithItsRepeatedFrames) {
  // The first frame is written and the other two are still only counted when the text is taken, so
  // the three records expected below are 1 + 2.
  const std::string text = Write({}, {Frame(0.5, 1), Frame(0.5, 1), Frame(0.5, 1)}, std::nullopt);
  std::istringstream in(text);
  std::string error;
  const auto read = ReadRecording(in, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->records.size(), 3u);
  EXPECT_FALSE(read->outcome);
}

TEST(Recording, AMalformedFileSaysWhichLineIsWrong) {
  const std::string head = "steeldrop-recording 1\nseed 1\nbegin\n";
  // Each case breaks one rule: input lines need a frame above them, a repeat needs an earlier
  // frame, digest fields must be numbers, and "begin" must close the start lines. When "begin" is
  // missing, the error names the last line read.
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"", "line 0: the file is empty"},
      {"PK\x03\x04 zip\n", "line 1: not a Steel Drop recording"},
      {"steeldrop-recording 9\n", "line 1: a recording of format 9; this game reads format 1"},
      {"steeldrop-recording 1\nseed many\n", "line 2: a malformed \"seed\" line"},
      {"steeldrop-recording 1\nvolume 3\n", "line 2: unknown start line \"volume\""},
      {"steeldrop-recording 1\nseed 1\n", "line 2: the recording has no \"begin\" line"},
      {head + "k w 1\n", "line 4: input \"k\" outside a frame"},
      {head + "f = 1 2 3 4 5\n", "line 4: a malformed frame line"},
      {head + "f 0x1p-4 1 2 zz 4 5\n", "line 4: a malformed frame line"},
      {head + "f 0x1p-4 1 2 3 4 5\nk warp 1\n", "line 5: a malformed \"k\" line"},
      {head + "f 0x1p-4 1 2 3 4 5\ne b click \"3/0 0 0 0\n",
       "line 5: a quoted word is not closed or has an unknown escape"},
      {head + "f 0x1p-4 1 2 3 4 5\nq\n", "line 5: unknown line \"q\""},
      {head + "f 0x1p-4 1 2 3 4 5\nf 0x1p-4 1 2\n", "line 5: a malformed \"f\" line"},
      {head + "same 3\n", "line 4: a malformed repeat line"},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    std::string error;
    EXPECT_FALSE(ReadRecording(in, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace app::replay
