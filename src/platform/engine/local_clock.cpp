/*
 * Converts between calendar dates and tick counts, and runs a settable clock on top of them. The
 * clock keeps a base tick count and the frame clock's reading when that base was set; NowTicks
 * adds the real time elapsed since. Set and Advance both end in SetTicks, which replaces the pair
 * together. Day counts are relative to 1970 and are shifted by kEpochDaysOfYear1, so that tick 0
 * is the start of year 1.
 */
#include "platform/engine/local_clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day comes last and January and February belong to
  // the year before. For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and 4
  // * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil. Here mp counts months from March (0) to February (11), so 10 and 11
// become months 1 and 2 of the following year.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

const std::int64_t kEpochDaysOfYear1 = DaysFromCivil(1, 1, 1);
constexpr std::int64_t kTicksPerDay = 86400 * kTicksPerSecond;

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::int64_t DateTime::ticks() const {
  const std::int64_t days =
      DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochDaysOfYear1;
  return days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond + subsecondTicks;
}

DateTime DateTime::FromTicks(std::int64_t ticks) {
  DateTime dt;
  std::int64_t days = ticks / kTicksPerDay;
  std::int64_t rest = ticks % kTicksPerDay;
  // Division truncates toward zero, so a negative remainder borrows a day: tick -1 becomes day -1
  // with rest = kTicksPerDay - 1.
  if (rest < 0) {
    rest += kTicksPerDay;
    --days;
  }
  CivilFromDays(days + kEpochDaysOfYear1, dt.year, dt.month, dt.day);
  const std::int64_t seconds = rest / kTicksPerSecond;
  dt.subsecondTicks = rest % kTicksPerSecond;
  dt.hour = static_cast<int>(seconds / 3600);
  dt.minute = static_cast<int>(seconds / 60 % 60);
  dt.second = static_cast<int>(seconds % 60);
  return dt;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
      text[13] != ':' || text[16] != ':')
    return std::nullopt;
  // Gives -1 at the first non-digit, a value the range checks below reject for every field.
  auto number = [&](std::size_t at, std::size_t len) -> int {
    int v = 0;
    for (std::size_t i = at; i < at + len; ++i) {
      if (text[i] < '0' || text[i] > '9') return -1;
      v = v * 10 + (text[i] - '0');
    }
    return v;
  };
  DateTime dt{number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2), number(17, 2), 0};
  if (dt.year < 1 || dt.month < 1 || dt.month > 12 || dt.day < 1 || dt.hour < 0 || dt.hour > 23 ||
      dt.minute < 0 || dt.minute > 59 || dt.second < 0 || dt.second > 59)
    return std::nullopt;
  // Must follow the month check, because DaysInMonth indexes its table with month - 1.
  if (dt.day > DaysInMonth(dt.year, dt.month)) return std::nullopt;
  return dt;
}

std::string DateTime::ToIso() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

LocalClock::LocalClock(const Time& frame_clock) : frame_clock_(frame_clock) {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  utc_offset_minutes_ = static_cast<int>(local.tm_gmtoff / 60);
  const auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1'000'000;
  // The system may report second 60 for a leap second, so it is capped at 59. One microsecond is
  // 10 ticks.
  DateTime dt{local.tm_year + 1900,
              local.tm_mon + 1,
              local.tm_mday,
              local.tm_hour,
              local.tm_min,
              std::min(local.tm_sec, 59),
              static_cast<std::int64_t>(micros) * 10};
  Set(dt);
}

std::int64_t LocalClock::MinTicks() {
  return DateTime{1, 1, 1, 0, 0, 0, 0}.ticks();
}
std::int64_t LocalClock::MaxTicks() {
  return DateTime{9999, 12, 31, 23, 59, 59, kTicksPerSecond - 1}.ticks();
}

std::int64_t LocalClock::NowTicks() const {
  // Summed in floating point, so that no stored base or run time can overflow; the clock stops at the end of
  // year 9999 rather than run past it.
  const double elapsed = frame_clock_.realtimeSinceStartup - base_realtime_;
  const double now = static_cast<double>(base_ticks_) + elapsed * static_cast<double>(kTicksPerSecond);
  // The negated comparison also sends NaN here, so llround never sees it.
  if (!(now < static_cast<double>(MaxTicks()))) return MaxTicks();
  if (now < static_cast<double>(MinTicks())) return MinTicks();
  return static_cast<std::int64_t>(std::llround(now));
}

bool LocalClock::Set(const DateTime& local_now) {
  // Checked before ticks(), whose 64-bit product could overflow for an extreme year.
  if (local_now.year < 1 || local_now.year > 9999) return false;
  return SetTicks(local_now.ticks());
}

bool LocalClock::SetTicks(std::int64_t local_ticks) {
  if (local_ticks < MinTicks() || local_ticks > MaxTicks()) return false;
  base_ticks_ = local_ticks;
  // Restarts the elapsed time from zero; with the old reading, NowTicks would add time already
  // passed to the new base.
  base_realtime_ = frame_clock_.realtimeSinceStartup;
  return true;
}

bool LocalClock::Advance(double seconds) {
  // NaN would pass both range comparisons below, as each is false for it.
  if (!std::isfinite(seconds)) return false;
  const double target = static_cast<double>(NowTicks()) + seconds * static_cast<double>(kTicksPerSecond);
  if (target < static_cast<double>(MinTicks()) || target > static_cast<double>(MaxTicks())) return false;
  // As a double, MaxTicks() rounds up by one tick, so a target equal to it gets this far and is
  // refused by SetTicks.
  return SetTicks(static_cast<std::int64_t>(std::llround(target)));
}

}  // namespace engine
