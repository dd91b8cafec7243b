#include "platform/store/profile_kill.h"

namespace store {
namespace {

TEST(ProfileKill, AProcessKilledRightAfterAFrameKeepsEveryWriteOfTheFramesThatEnded) {
  testing::KillWhilePlaying(200);
}

}  // namespace
}  // namespace store
