/*
 * Round-trips keys through their names, then pins two spellings that a consistent rename would
 * slip past.
 */
#include "platform/engine/input.h"

#include <gtest/gtest.h>

namespace {

TEST(Input, EveryKeyHasANameThatNamesItBack) {
  // Steps through consecutive values, so a key outside Escape to PadRight goes unchecked.
  for (int k = static_cast<int>(engine::Key::Escape); k <= static_cast<int>(engine::Key::PadRight); ++k) {
    const auto key = static_cast<engine::Key>(k);
    EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key) << engine::KeyName(key);
  }
  EXPECT_EQ(engine::KeyFromName("pad_a"), engine::Key::PadA);
  EXPECT_EQ(engine::KeyFromName("pad_rt"), engine::Key::PadRightTrigger);
}

}  // namespace
