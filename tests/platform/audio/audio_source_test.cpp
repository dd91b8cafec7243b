/*
 * Plays clips on sources in a test world and checks the recorded audio events, the playing state
 * over time and the limits on volume.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

TEST(AudioSource, PlayingReplacesWhatTheSourcePlayedAndIsRecordedWhereAndHowLoud) {
  TestWorld w;
  auto& root = w.engine.CreateObject("Sound");
  auto& source = root.CreateChild("Music").AddComponent<engine::AudioSource>();
  source.SetVolume(0.4f);
  source.clip = {"menu", 2.0};
  source.Play();
  source.clip = {"mission", 2.0};
  source.Play();
  // Two Play calls leave three events: replacing a clip that is still playing adds one of its own,
  // and the new clip's comes last.
  ASSERT_EQ(w.audio.events.size(), 3u);
  EXPECT_EQ(w.audio.events[1].where, "Sound/Music");
  EXPECT_EQ(w.audio.events[2].clip, "mission");
  EXPECT_FLOAT_EQ(w.audio.events[2].volume, 0.4f);
}

TEST(AudioSource, PlaysForTheClipsLengthInRealTimeUnlessLooping) {
  TestWorld w;
  auto& source = w.engine.CreateObject("S").AddComponent<engine::AudioSource>();
  source.clip = {"jingle", 1.0};
  // At this scale game time nearly stands still, so a clip timed by it would still be playing
  // after the wait below.
  w.engine.time().timeScale = 1e-7;  // audio keeps real time during a freeze
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  w.Wait(1.1);
  EXPECT_FALSE(source.isPlaying());
  source.loop = true;
  source.Play();
  // Five times the clip's length, so only looping can keep it playing.
  w.Wait(5);
  EXPECT_TRUE(source.isPlaying());
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying()) << "a hidden source stops";
}

TEST(AudioSource, VolumeIsClampedToZeroOne) {
  TestWorld w;
  auto& source = w.engine.CreateObject("S").AddComponent<engine::AudioSource>();
  source.SetVolume(3);
  EXPECT_FLOAT_EQ(source.volume(), 1.0f);
  source.SetVolume(-1);
  EXPECT_FLOAT_EQ(source.volume(), 0.0f);
  source.SetVolume(0.5f);
  // NaN fails every ordinary comparison, so a plain range clamp could let it through; it has to
  // end up as zero.
  source.SetVolume(std::nanf(""));  // a damaged setting plays silently instead of poisoning the mix
  EXPECT_FLOAT_EQ(source.volume(), 0.0f);
}

}  // namespace
