/*
 * Runs shorter kill-and-reopen loops: 200 rounds committing every frame, 100 with two of three
 * frames committed in the background.
 */
#include "platform/store/profile_kill.h"

namespace store {
namespace {

TEST(ProfileKill, AProcessKilledRightAfterAFrameKeepsEveryWriteOfTheFramesThatEnded) {
  testing::KillWhilePlaying(200);
}

TEST(ProfileKill, FramesSavedInTheBackgroundOnAnExclusiveFileKeepEveryWriteThatWasReportedSaved) {
  testing::KillWhilePlaying(100, {.locking = Locking::kExclusive, .frames_per_report = 3});
}

}  // namespace
}  // namespace store
