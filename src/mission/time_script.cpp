/*
 * Runs a level's countdown as coroutines on one shared value, TimerVal. StartTIMER optionally
 * waits for the OK, then launches one routine that counts and displays and another that tests for
 * expiry. Both keep looping but do nothing once the controller has an outcome.
 */
#include "mission/time_script.h"

#include <charconv>
#include <cmath>

#include "mission/gameplay_script_handler.h"
#include "platform/ui/shown.h"

namespace {

constexpr double kTickSeconds = 1.0;
constexpr double kExpiryTestSeconds = 0.5;
constexpr float kRedBelowSeconds = 30;
constexpr ui::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Pads the magnitude before adding the sign, so -1 becomes "01" and then "-01".
std::string TwoDigits(float value) {
  const long long whole = std::llround(value);
  const long long magnitude = whole < 0 ? -whole : whole;
  std::string digits = std::to_string(magnitude);
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  if (whole < 0) digits.insert(digits.begin(), '-');
  return digits;
}

}  // namespace

std::string TimeScript::Decimal(float value) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string();
}

std::string TimeScript::MinutesSeconds(float minutes_part, float seconds_part) {
  return TwoDigits(minutes_part) + ":" + TwoDigits(seconds_part);
}

bool TimeScript::Frozen() const {
  // The first end signal stops the clock: a last kill in the final seconds still completes the mission.
  return Gameplay_Script_Handler::gsh && Gameplay_Script_Handler::gsh->outcomeDecided();
}

void TimeScript::Start() {
  ui::SetText(TimerText, Decimal(TimerVal));
}

void TimeScript::OnEnable() {
  if (counter > 0) ui::SetShown(TimerObj, true);
  StartCoroutine(StartTIMER());
}

void TimeScript::OnDisable() {
  // Switched off and on again, the timer carries on with one countdown, not two.
  StopAllCoroutines();
}

engine::Routine TimeScript::StartTIMER() {
  if (shouldStartOnCondition) {
    ui::SetShown(TimerObj, true);
    // The flag is not cleared here, so a later enable passes this wait without a second OK.
    co_await engine::WaitUntil([this] { return isOkPressed; });
  }
  // The display shows while the timer counts.
  ui::SetShown(TimerObj, true);
  StartCoroutine(TimeCounter());
  StartCoroutine(delayedLevelFail());
  ++counter;
  co_await engine::NextFrame();
}

engine::Routine TimeScript::TimeCounter() {
  for (;;) {
    co_await engine::WaitForSeconds(kTickSeconds);
    if (Frozen()) continue;
    if (!Stop) TimerVal -= 1;
    if (mm_ss) {
      // 74 seconds give floor(1.23) = 1 and a remainder of 14, shown as "01:14"; at -1 both parts
      // are -1.
      minutes = std::floor(TimerVal / 60);
      seconds = std::trunc(std::fmod(TimerVal, 60.0f));
      if (!Stop) ui::SetText(TimerText, MinutesSeconds(minutes, seconds));
    } else if (!Stop) {
      ui::SetText(TimerText, Decimal(TimerVal));
    }
    if (TimerVal < kRedBelowSeconds && TimerText) TimerText->color = kRed;
  }
}

engine::Routine TimeScript::delayedLevelFail() {
  for (;;) {
    co_await engine::WaitForSeconds(kExpiryTestSeconds);
    // Tested every half second, apart from the one-second tick, so failure follows zero by up to
    // about half a second of game time.
    if (TimerVal <= 0 && !Frozen() && Gameplay_Script_Handler::gsh)
      Gameplay_Script_Handler::gsh->level_fail_dailoug();
  }
}
