#include "mission/mission_results.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"

namespace mission_results {
namespace {

constexpr double kLongestSensibleSeconds = 24 * 60 * 60;
// Game time is a sum of frame times, which lands a hair under a whole second (19.9999999 for 20 s of
// frames), and a best time is kept as a float; within this slack a time shows as the whole second.
constexpr double kWholeSecondSlack = 1e-3;

}  // namespace

std::string TimeText(double seconds) {
  const long long whole =
      std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(seconds + kWholeSecondSlack) : 0;
  const long long s = whole % 60;
  return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

std::string AccuracyText(int shots, int hits) {
  if (shots <= 0) return "-";
  const long long percent = 100LL * std::clamp(hits, 0, shots) / shots;
  return std::to_string(percent) + "%";
}

bool SensibleTime(double seconds) {
  return std::isfinite(seconds) && seconds > 0 && seconds < kLongestSensibleSeconds;
}

std::optional<double> BestTime(const store::ProfileStore& profile, bool halloween, int level) {
  const double stored = profile.GetFloat(MyGameConstants::BestTimeKey(halloween, level),
                                         std::numeric_limits<float>::quiet_NaN());
  if (!SensibleTime(stored)) return std::nullopt;
  return stored;
}

bool RecordCompletion(store::ProfileStore& profile, bool halloween, int level, double seconds) {
  if (!SensibleTime(seconds)) return false;
  // Compared as stored: the same time completed again is no new best.
  const float time = static_cast<float>(seconds);
  const std::optional<double> best = BestTime(profile, halloween, level);
  if (best && !(time < *best)) return false;
  profile.SetFloat(MyGameConstants::BestTimeKey(halloween, level), time);
  return true;
}

}  // namespace mission_results
