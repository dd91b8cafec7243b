#include "platform/store/profile_kill.h"

namespace store {
namespace {

TEST(ProfileKillLong, AThousandKillsKeepEveryWriteOfTheFramesThatEnded) {
  testing::KillWhilePlaying(1000);
}

}  // namespace
}  // namespace store
