#include "frontend/daily_bonus_handler.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

#include "frontend/coins_paid.h"
#include "frontend/economy_sounds.h"
#include "frontend/menus_script_handler.h"
#include "platform/engine/engine.h"
#include "platform/engine/local_clock.h"
#include "platform/store/profile_store.h"
#include "profile/click_sound.h"
#include "profile/my_game_constants.h"

namespace {

using P = ProfileLiterals;

constexpr std::string_view kStampKeys[] = {P::LastOpened_Year,  P::LastOpened_Month,   P::LastOpened_Day,
                                           P::LastOpened_Hours, P::LastOpened_Minutes, P::LastOpened_Seconds};

std::optional<std::int64_t> ParseSeconds(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

// The six stamp values as a date, or nullopt when they do not make one (a damaged profile).
std::optional<engine::DateTime> StampDate(const int (&v)[6]) {
  char text[96];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", v[0], v[1], v[2], v[3], v[4], v[5]);
  return engine::DateTime::ParseIso(text);
}

int ClampToInt(std::int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace

std::int64_t DailyBonusHandler::GetCurrentTime() const {
  return engine().clock().NowTicks() / engine::kTicksPerSecond;
}

void DailyBonusHandler::StoreStamp() {
  const engine::DateTime now = engine().clock().Now();
  const int values[6] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
  for (int i = 0; i < 6; ++i) engine().profile().SetInt(kStampKeys[i], values[i]);
}

std::int64_t DailyBonusHandler::StoredLastTime() const {
  const std::int64_t current = GetCurrentTime();
  const std::string stored = engine().profile().GetString(P::LastTime, std::to_string(current));
  if (auto seconds = ParseSeconds(stored)) {
    // A time the clock can never show (a damaged value) would lock the bonus for ages or overflow the sums.
    if (*seconds >= 0 && *seconds <= engine::LocalClock::MaxTicks() / engine::kTicksPerSecond)
      return *seconds;
    engine().log().Write("Daily bonus: the stored LastTime " + stored +
                         " is beyond the clock's years; counting from now");
    return current;
  }
  engine().log().Write("Daily bonus: the stored LastTime \"" + stored +
                       "\" is not a number; counting from now");
  return current;
}

void DailyBonusHandler::ReadStamp(int (&stamp)[6]) const {
  for (int i = 0; i < 6; ++i) stamp[i] = engine().profile().GetInt(kStampKeys[i], 0);
}

double DailyBonusHandler::SecondsSinceStamp(const int (&stamp)[6]) const {
  // A stamp that is no date (never initialised, or damaged) must not lock the bonus away for good: it
  // counts as long past.
  const std::optional<engine::DateTime> stored = StampDate(stamp);
  return stored ? std::fabs(static_cast<double>(GetCurrentTime() - stored->ticks() / engine::kTicksPerSecond))
                : std::numeric_limits<double>::infinity();
}

bool DailyBonusHandler::FirstCollection() const {
  return engine().profile().GetString(P::FirstTimeReward, "No") == "No";
}

int DailyBonusHandler::CollectPays() const {
  if (FirstCollection()) return FirstTimedailyBonusAmount;
  int stamp[6];
  ReadStamp(stamp);
  return SecondsSinceStamp(stamp) > static_cast<double>(timeGap) ? RegulardailyBonusAmount : 0;
}

void DailyBonusHandler::ShowWhatCollectPays() {
  if (!collectAmountText) return;
  if (const int pays = CollectPays(); pays > 0) {
    collectAmountText->text = CoinsPaidText(pays);
    return;
  }
  const std::string next = "Next bonus: " + CoinsPaidText(RegulardailyBonusAmount);
  const std::string wait = getFormattedTime(ClampToInt(RemainingTime));
  collectAmountText->text = wait.empty() ? next : next + " in " + wait;
}

void DailyBonusHandler::SetButtonAnimation(bool on) {
  if (!dailybonusButtonAnimation) return;
  if (auto* animator = dailybonusButtonAnimation->GetComponent<ui::Animator>()) animator->SetEnabled(on);
}

void DailyBonusHandler::SetCollectInteractable(bool interactable) {
  if (!collect) return;
  if (auto* button = collect->GetComponent<ui::Button>()) button->interactable = interactable;
}

void DailyBonusHandler::Awake() {
  auto& profile = engine().profile();
  if (profile.GetInt(P::IsDefaultDateTimeSet, 0) == 0) {
    profile.SetInt(P::IsDefaultDateTimeSet, 1);
    StoreStamp();
  }
  lastTime = StoredLastTime() + timeGap;
  // Kept in `temp` like every later step, so that a collection in the first second replaces this chain
  // instead of running a second one beside it.
  temp = StartCoroutine(CallRemainingTime());
}

void DailyBonusHandler::Start() {
  FirstTimeReward();
}

void DailyBonusHandler::FirstTimeReward() {
  if (engine().profile().GetString(P::FirstTimeReward, "No") == "No") SetButtonAnimation(true);
}

engine::Routine DailyBonusHandler::CallRemainingTime() {
  co_await engine::WaitForSeconds(1);
  if (engine().profile().GetInt(P::ShowRemainingTime, 0) == 1) {
    RemainingTime = lastTime - GetCurrentTime();
    if (dailyBonusText) dailyBonusText->text = getFormattedTime(ClampToInt(RemainingTime));
  }
  // The payment compares the clock with the last collection both ways, so a clock set back by more than
  // the interval (the countdown then shows more than two intervals) makes the bonus collectable too; the
  // button says so rather than counting down the longer wait.
  const bool clockSetBack = RemainingTime > 2 * timeGap;
  if (clockSetBack && dailyBonusText) dailyBonusText->text = getFormattedTime(0);
  if (RemainingTime <= 0 || clockSetBack) {
    SetButtonAnimation(true);
    SetCollectInteractable(true);
  } else {
    SetButtonAnimation(false);
    if (dailybonusButtonAnimation) dailybonusButtonAnimation->transform().localScale = {1, 1, 1};
    // While the countdown runs the bonus is not collectable (also after a restart, when the scene starts
    // with collect live).
    SetCollectInteractable(false);
  }
  ShowWhatCollectPays();
  temp = StartCoroutine(CallRemainingTime());
}

void DailyBonusHandler::DailyBonus() {
  PlayClickSound();
  auto& profile = engine().profile();
  const std::int64_t nowSeconds = GetCurrentTime();

  int stamp[6];
  ReadStamp(stamp);
  std::string joined;
  for (int i = 0; i < 6; ++i) {
    if (i) joined += '\t';
    joined += std::to_string(stamp[i]);
  }
  engine().log().Write(joined);
  const double gap = SecondsSinceStamp(stamp);

  const bool firstTime = FirstCollection();
  dailyBonusAmount = firstTime ? FirstTimedailyBonusAmount : RegulardailyBonusAmount;
  engine().log().Write("Timer out");
  if (gap > static_cast<double>(timeGap) || firstTime) {
    engine().log().Write("Timer in");
    StoreStamp();
    profile.SetString(P::LastTime, std::to_string(nowSeconds));
    if (profile.GetInt(P::ShowRemainingTime, 0) == 0) profile.SetInt(P::ShowRemainingTime, 1);
    const int paid = PayCoins(dailyBonusAmount);
    PlayRewardSound();
    DailyBonusAnimation();
    if (Menus_Script_Handler::msh) Menus_Script_Handler::msh->ShowCoinsPaid(paid);
    if (temp) StopCoroutine(temp);
    lastTime = StoredLastTime() + timeGap;
    temp = StartCoroutine(CallRemainingTime());
  }
  profile.SetString(P::FirstTimeReward, "Yes");
  ShowWhatCollectPays();
}

void DailyBonusHandler::DailyBonusAnimation() {
  if (dailyBonusAnimation) dailyBonusAnimation->SetActive(false);
  if (Menus_Script_Handler::msh) Menus_Script_Handler::msh->UpdateCoinsText();
  SetCollectInteractable(false);
}

std::string DailyBonusHandler::getFormattedTime(int remainingTime) {
  // Single-precision divisions, as the countdown has always been shown: once days are shown the hours are
  // rounded up, so the remainder may go below zero.
  int r = remainingTime;
  int days = 0, hours = 0, minutes = 0, seconds = 0;
  if (r > 86400) {
    days = static_cast<int>(std::floor(static_cast<float>(r) / 86400.0f));
    r -= days * 86400;
  }
  if (r > 3600) {
    const float h = static_cast<float>(r) / 3600.0f;
    hours = static_cast<int>(days > 0 ? std::ceil(h) : std::floor(h));
    r -= hours * 3600;
  }
  if (r > 60) {
    minutes = static_cast<int>(std::floor(static_cast<float>(r) / 60.0f));
    r -= minutes * 60;
  }
  if (r > 0) seconds = r;

  std::string text;
  if (days > 0) text += std::to_string(days) + " DAYS ";
  if (hours > 0) text += std::to_string(hours) + " H ";
  if (minutes > 0 && days == 0) text += std::to_string(minutes) + " M ";
  if (seconds > 0 && days == 0) text += std::to_string(seconds) + " Sec.";
  return text;
}
