/*
 * Checks that a one-off sound gets its own object at the given point and that this object is gone
 * soon after the clip ends.
 */
#include "platform/shooter/clip_at_point.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "support/test_world.h"

namespace {

TEST(ClipAtPoint, PlaysFromATemporaryObjectThereThatRemovesItselfOnceTheClipHasPlayed) {
  testing_support::TestWorld w;
  w.engine.time().timeScale = 1e-5;  // a slow-motion moment: the sound still plays out in real time
  engine::GameObject& object = shooter::ClipAtPoint(w.engine, {"grenade_explosion", 0.5}, {3, 1, -4}, 0.7f);
  const engine::Ref<engine::GameObject> alive(object);
  EXPECT_EQ(object.transform().position(), glm::vec3(3, 1, -4));
  const auto* played = w.audio.LastPlayOf("grenade_explosion");
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(played->where, object.name());
  EXPECT_FLOAT_EQ(played->volume, 0.7f);

  // The waits straddle the clip's 0.5 s: at 0.4 s the object must exist, at 0.6 s not.
  w.Wait(0.4);
  EXPECT_TRUE(alive) << "kept while the clip plays";
  w.Wait(0.2);
  EXPECT_FALSE(alive);
}

}  // namespace
