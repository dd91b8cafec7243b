/*
 * Pins down the exact text of an event line: how a name becomes a JSON string, how a time is
 * formatted, and how EventLine joins the two.
 */
#include <gtest/gtest.h>

#include "platform/analytics/event_line.h"

namespace analytics {
namespace {

TEST(EventLine, NamesAreWrittenAsJsonStringsThatStayValidForAnyBytes) {
  struct Case {
    std::string_view text;
    std::string_view json;
  };
  const Case cases[] = {
      {"Level_Started12", R"("Level_Started12")"},
      {"", R"("")"},
      {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
      {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
      {std::string_view("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
      {"caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x8E\xAF", "\"caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x8E\xAF\""},
      {"bad \xFF end", R"("bad \ufffd end")"},
      {"cut \xE2\x9C", R"("cut \ufffd\ufffd")"},
      {"overlong \xC0\xAF", R"("overlong \ufffd\ufffd")"},
      {"surrogate \xED\xA0\x80", R"("surrogate \ufffd\ufffd\ufffd")"},
      {"too high \xF4\x90\x80\x80", R"("too high \ufffd\ufffd\ufffd\ufffd")"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonString(c.text), c.json) << c.json;
}

TEST(EventLine, TimesAreIso8601InUtcWithMilliseconds) {
  using namespace std::chrono;
  struct Case {
    sys_time<milliseconds> time;
    std::string_view text;
  };
  // Small parts are padded with zeros, so 7 ms becomes .007, and the leap day must survive.
  const Case cases[] = {
      {sys_days{1970y / January / 1}, "1970-01-01T00:00:00.000Z"},
      {sys_days{2024y / February / 29} + 23h + 59min + 59s + 7ms, "2024-02-29T23:59:59.007Z"},
      {sys_days{2031y / December / 31} + 12h + 5min + 999ms, "2031-12-31T12:05:00.999Z"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatUtc(c.time), c.text);
  EXPECT_EQ(EventLine(cases[1].time, "firstopen"),
            R"({"time":"2024-02-29T23:59:59.007Z","name":"firstopen"})");
}

}  // namespace
}  // namespace analytics
