/*
 * Checks the path of a sound from a clip's name to the audio device. The synthesiser picks a kind
 * from the name and makes samples, the mixer keeps one clip per source plus a bounded number of
 * one-shots, and the SDL output has its device's thread pull mixed blocks. Most tests have no
 * device and call Mix themselves, so time passes for a voice only as frames are mixed.
 */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/sdl_audio_output.h"
#include "app/desktop/tone_synth.h"
#include "app/desktop/voice_mixer.h"

namespace app::desktop {
namespace {

constexpr int kRate = 8000;  // enough to hear the differences, small buffers for tests

TEST(ToneSynth, AClipSoundsAfterItsName) {
  // Neither upper or lower case nor the place of the word in the name matters, as menu_music and
  // GameplayMusic show. Names that fit no other kind, the empty one included, become a Blip.
  const std::pair<const char*, SoundKind> cases[] = {
      {"click", SoundKind::Click},
      {"ButtonSound", SoundKind::Click},
      {"menu_music", SoundKind::Music},
      {"GameplayMusic", SoundKind::Music},
      {"levelComplete", SoundKind::Complete},
      {"level_fail", SoundKind::Fail},
      {"chanchan", SoundKind::Chanchan},
      {"AK47_shot", SoundKind::Gunshot},
      {"Knife_swing", SoundKind::Gunshot},
      {"grenade_explosion", SoundKind::Blast},
      {"Pistol_reload", SoundKind::Reload},
      {"empty_click", SoundKind::Click},
      {"coins", SoundKind::Blip},
      {"", SoundKind::Blip},
  };
  for (const auto& [name, kind] : cases) EXPECT_EQ(KindOfClip(name), kind) << name;
}

TEST(ToneSynth, EverySoundIsAudibleWithinRangeAndMusicIsTheLongest) {
  std::size_t longest_other = 0;
  for (const char* name : {"click", "levelComplete", "fail", "chanchan", "coins", "AK47_shot", "Knife_swing",
                           "grenade_explosion", "M4_reload", "menu_music"}) {
    SCOPED_TRACE(name);
    const std::vector<float> s = Synthesize(name, kRate);
    ASSERT_FALSE(s.empty());
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    // The lower bound catches a clip that is as good as silent, the upper one samples beyond full
    // scale, which would be cut off.
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.0f);
    if (KindOfClip(name) != SoundKind::Music) longest_other = std::max(longest_other, s.size());
  }
  EXPECT_GT(Synthesize("menu_music", kRate).size(), 4 * longest_other);
  EXPECT_NE(Synthesize("coins", kRate), Synthesize("gems", kRate)) << "a blip's pitch follows the name";
}

// The loudest sample of `frames` frames mixed now.
float Peak(VoiceMixer& mixer, std::size_t frames) {
  // Two channels, so two floats for each frame. Mixing also moves the voices on: every call uses
  // up that many frames of what is playing.
  std::vector<float> out(frames * 2);
  mixer.Mix(out.data(), frames, 2);
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  return peak;
}

TEST(VoiceMixer, ASourcesVolumeScalesWhatItPlays) {
  // The music loop is long enough to sound through every block mixed here.
  const engine::AudioClip music{"menu_music", 60};
  VoiceMixer loud(kRate), quiet(kRate);
  loud.Play(1, "SoundManager/Music", music, 1.0f, true);
  quiet.Play(1, "SoundManager/Music", music, 1.0f, true);
  quiet.SetVolume(1, 0.25f);
  // Each mixer plays the same clip from its start for the same number of frames, so the ratio of
  // the peaks is the volume alone.
  const float full = Peak(loud, kRate / 2), reduced = Peak(quiet, kRate / 2);
  ASSERT_GT(full, 0.01f);
  EXPECT_NEAR(reduced / full, 0.25f, 0.01f);
  quiet.SetVolume(1, 0.0f);
  EXPECT_EQ(Peak(quiet, 256), 0.0f) << "a slider at zero silences the source";
}

TEST(VoiceMixer, PlayReplacesTheSourcesClipAndStopSilencesIt) {
  VoiceMixer mixer(kRate);
  mixer.Play(1, "a", {"menu_music", 60}, 1, true);
  // The same source again, so the count stays at 1; a different source below adds a voice.
  mixer.Play(1, "a", {"other_music", 60}, 1, true);
  EXPECT_EQ(mixer.voiceCount(), 1u);
  mixer.Play(2, "b", {"menu_music", 60}, 1, true);
  EXPECT_EQ(mixer.voiceCount(), 2u);
  mixer.Stop(1);
  mixer.Stop(2);
  EXPECT_EQ(mixer.voiceCount(), 0u);
  EXPECT_EQ(Peak(mixer, 256), 0.0f);
}

TEST(VoiceMixer, OneShotsPlayOverTheSourceAndEndOnTheirOwn) {
  VoiceMixer mixer(kRate);
  mixer.Play(1, "a", {"menu_music", 60}, 1, true);
  mixer.PlayOneShot(1, "a", {"click", 0.1}, 1);
  EXPECT_EQ(mixer.voiceCount(), 2u);
  mixer.Stop(1);
  EXPECT_EQ(mixer.voiceCount(), 1u) << "stopping the source's clip leaves its one-shot sounding";
  Peak(mixer, kRate);  // a second: far longer than a click
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(VoiceMixer, MusicNotLoopingPlaysForTheClipsLengthAndLoopingMusicNeverEnds) {
  VoiceMixer mixer(kRate);
  const std::size_t loop = Synthesize("menu_music", kRate).size();
  // The clip lasts 2.5 loops. After two loops mixed both voices sound; a third passes the end of
  // the first, while the second goes on although its clip is given as 1 s, because it loops.
  const double seconds = 2.5 * static_cast<double>(loop) / kRate;
  mixer.Play(1, "a", {"menu_music", seconds}, 1, false);
  mixer.Play(2, "b", {"menu_music", 1}, 1, true);
  Peak(mixer, 2 * loop);
  EXPECT_EQ(mixer.voiceCount(), 2u) << "two loops into a clip of two and a half";
  Peak(mixer, loop);
  EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST(VoiceMixer, OneShotsBeyondTheLimitDropTheOldest) {
  VoiceMixer mixer(kRate);
  // Nothing is mixed here, so no click ends by itself and only the limit can hold the count down.
  for (std::size_t i = 0; i < VoiceMixer::kMaxOneShots + 10; ++i)
    mixer.PlayOneShot(1, "a", {"click", 0.1}, 1);
  EXPECT_EQ(mixer.voiceCount(), VoiceMixer::kMaxOneShots);
}

TEST(VoiceMixer, TheSoundThreadMixesWhileTheGameThreadPlays) {
  VoiceMixer mixer(kRate);
  std::atomic<bool> done{false};
  std::thread sound([&] {
    std::vector<float> out(64 * 2);
    while (!done) mixer.Mix(out.data(), 64, 2);
  });
  // The remainders by 4, 2, 3, 10 and 5 vary source, clip, looping, volume and stopping against
  // each other while the other thread mixes.
  for (int i = 0; i < 2000; ++i) {
    const auto source = static_cast<std::uint64_t>(i % 4);
    mixer.Play(source, "s", {i % 2 ? "menu_music" : "coins", 1}, 0.5f, i % 3 == 0);
    mixer.PlayOneShot(source, "s", {"click", 0.1}, 1);
    mixer.SetVolume(source, static_cast<float>(i % 10) / 10);
    if (i % 5 == 0) mixer.Stop(source);
  }
  done = true;
  // Joined before the count is read and before the mixer and the flag, which the thread uses by
  // reference, go out of scope.
  sound.join();
  EXPECT_LE(mixer.voiceCount(), 4 + VoiceMixer::kMaxOneShots);
}

// SDL reads its audio driver from this hint when the audio system starts.
struct DriverHint {
  explicit DriverHint(const char* driver) { SDL_SetHint(SDL_HINT_AUDIODRIVER, driver); }
  // Null removes the override, so a later test starts from SDL's own choice of driver.
  ~DriverHint() { SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr); }
};

TEST(SdlAudioOutput, WithNoSoundDeviceTheGameRunsSilentAndSaysWhy) {
  // Must come before the output: the driver is chosen as audio starts, and the hint is then
  // cleared only after the output is gone.
  DriverHint hint("no-such-driver");
  SdlAudioOutput audio;
  EXPECT_FALSE(audio.audible());
  EXPECT_NE(audio.problem().find("No sound"), std::string::npos) << audio.problem();
  // Nothing is asserted on these calls; the test is that they return normally with no device
  // behind them.
  audio.Play(1, "a", {"menu_music", 60}, 1, true);
  audio.PlayOneShot(1, "a", {"click", 0.1}, 1);
  audio.SetVolume(1, 0.5f);
  audio.Stop(1);
}

TEST(SdlAudioOutput, TheDevicesThreadPlaysTheClipsOut) {
  DriverHint hint("dummy");  // SDL's silent device, which runs its callback thread like a real one
  SdlAudioOutput audio;
  ASSERT_TRUE(audio.audible()) << audio.problem();
  audio.PlayOneShot(1, "a", {"click", 0.1}, 1);
  EXPECT_EQ(audio.mixer()->voiceCount(), 1u);
  // The click lasts 30 ms; the device consumes it in about that (generous bound: never a timing check).
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (audio.mixer()->voiceCount() > 0 && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(audio.mixer()->voiceCount(), 0u);
}

}  // namespace
}  // namespace app::desktop
