/*
 * Runs the kill-and-reopen loop for a thousand rounds, once committing every frame and once mostly
 * in the background.
 */
#include "platform/store/profile_kill.h"

namespace store {
namespace {

TEST(ProfileKillLong, AThousandKillsKeepEveryWriteOfTheFramesThatEnded) {
  testing::KillWhilePlaying(1000);
}

TEST(ProfileKillLong, AThousandKillsOfFramesSavedInTheBackgroundOnAnExclusiveFile) {
  testing::KillWhilePlaying(1000, {.locking = Locking::kExclusive, .frames_per_report = 3});
}

}  // namespace
}  // namespace store
