#pragma once

#include <optional>
#include <string>

namespace store {
class ProfileStore;
}

// What the complete dialog reports of a mission: the player's kills, the mission's time and the player's
// marksmanship with firearms (see shooter::Marksmanship).
struct MissionResults {
  int kills = 0;
  std::optional<double> seconds;  // none when play never started (a dialog opened from the loading screen)
  int shots = 0;
  int hits = 0;
  int headshots = 0;
};

namespace mission_results {

// Whole minutes and seconds, "m:ss" (a started second is not shown): 0:07, 1:05, 75:00.
std::string TimeText(double seconds);
// Hits as a whole percentage of shots, rounded down, so that a miss never reads "100%"; "-" with no shot.
std::string AccuracyText(int shots, int hits);

// A time a level can be finished in: finite, above zero and under a day. Anything else stored as a best
// time (a damaged or hand-edited profile) reads as no best time.
bool SensibleTime(double seconds);
// The best time of the campaign's level, or none.
std::optional<double> BestTime(const store::ProfileStore& profile, bool halloween, int level);
// A completion in `seconds`: stored as the level's best time when there is none yet or it is faster than the
// stored one. Returns whether it is the new best.
bool RecordCompletion(store::ProfileStore& profile, bool halloween, int level, double seconds);

}  // namespace mission_results
