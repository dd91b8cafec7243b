#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <numbers>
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
  const std::pair<const char*, SoundKind> cases[] = {
      {"click", SoundKind::Click},
      {"ButtonSound", SoundKind::Click},
      {"menu_music", SoundKind::Music},
      {"GameplayMusic", SoundKind::Music},
      {"levelComplete", SoundKind::Complete},
      {"level_fail", SoundKind::Fail},
      {"chanchan", SoundKind::Reward},
      {"coins_reward", SoundKind::Reward},
      {"purchase", SoundKind::Purchase},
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

TEST(ToneSynth, EverySoundIsAudibleWithHeadroomAndMusicIsTheLongest) {
  std::size_t longest_other = 0;
  for (const char* name : {"click", "levelComplete", "fail", "chanchan", "purchase", "coins", "AK47_shot",
                           "Knife_swing", "grenade_explosion", "M4_reload", "menu_music", "gameplay_music"}) {
    SCOPED_TRACE(name);
    const std::vector<float> s = Synthesize(name, kRate);
    ASSERT_FALSE(s.empty());
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f);
    // Room for a click over the music over a jingle before the mix has to turn anything down.
    EXPECT_LE(peak, 0.7f);
    if (KindOfClip(name) != SoundKind::Music) longest_other = std::max(longest_other, s.size());
  }
  EXPECT_GT(Synthesize("menu_music", kRate).size(), 4 * longest_other);
  EXPECT_NE(Synthesize("coins", kRate), Synthesize("gems", kRate)) << "a blip's pitch follows the name";
}

// A sound's power spectrum, summed over frames of 256 samples (Hann window, the last one padded with
// silence), from `from` to `to`.
std::vector<double> PowerSpectrum(const std::vector<float>& s, std::size_t from, std::size_t to) {
  constexpr std::size_t kFrame = 256;
  std::vector<double> power(kFrame / 2, 0.0);
  for (std::size_t at = from; at < to; at += kFrame) {
    for (std::size_t k = 1; k < kFrame / 2; ++k) {
      double re = 0, im = 0;
      for (std::size_t n = 0; n < kFrame && at + n < to; ++n) {
        const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * n / kFrame);
        const double a = 2 * std::numbers::pi * static_cast<double>(k * n) / kFrame;
        re += w * s[at + n] * std::cos(a);
        im -= w * s[at + n] * std::sin(a);
      }
      power[k] += re * re + im * im;
    }
  }
  return power;
}

// The spectrum in bands a third of an octave wide, scaled to unit length: the colour of a sound.
std::vector<double> Colour(const std::vector<float>& s) {
  const std::vector<double> power = PowerSpectrum(s, 0, s.size());
  std::vector<double> bands;
  const double bin_hz = static_cast<double>(kRate) / 256;
  for (double low = 60; low < kRate / 2.0; low *= std::cbrt(2.0)) {
    double sum = 0;
    for (std::size_t k = 1; k < power.size(); ++k)
      if (k * bin_hz >= low && k * bin_hz < low * std::cbrt(2.0)) sum += power[k];
    bands.push_back(std::sqrt(sum));
  }
  double length = 0;
  for (double b : bands) length += b * b;
  for (double& b : bands) b /= std::sqrt(length);
  return bands;
}

double Similarity(const std::vector<double>& a, const std::vector<double>& b) {
  double dot = 0;
  for (std::size_t i = 0; i < a.size(); ++i) dot += a[i] * b[i];
  return dot;
}

// How long a sound is heard: up to its last sample above a fiftieth of its peak.
double AudibleSeconds(const std::vector<float>& s) {
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  std::size_t last = 0;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (std::fabs(s[i]) > peak / 50) last = i;
  return static_cast<double>(last) / kRate;
}

// The power-weighted mean frequency of a stretch of a sound.
double CentreHz(const std::vector<float>& s, std::size_t from, std::size_t to) {
  const std::vector<double> power = PowerSpectrum(s, from, to);
  double weighted = 0, total = 0;
  for (std::size_t k = 1; k < power.size(); ++k) {
    weighted += power[k] * k * kRate / 256.0;
    total += power[k];
  }
  return weighted / total;
}

// The sounds of the menus and the mission's end: each must be told apart from every other by ear, by its
// colour or by its length.
TEST(ToneSynth, TheClickPurchaseRewardFailAndCompleteSoundsAreEachTheirOwn) {
  const char* names[] = {"button_click", "purchase", "chanchan", "level_fail", "level_complete"};
  std::vector<std::vector<double>> colours;
  std::vector<double> lengths;
  for (const char* name : names) {
    const std::vector<float> s = Synthesize(name, kRate);
    colours.push_back(Colour(s));
    lengths.push_back(AudibleSeconds(s));
  }
  for (std::size_t a = 0; a < std::size(names); ++a) {
    for (std::size_t b = a + 1; b < std::size(names); ++b) {
      const double similarity = Similarity(colours[a], colours[b]);
      const double longer = std::max(lengths[a], lengths[b]) / std::min(lengths[a], lengths[b]);
      EXPECT_TRUE(similarity < 0.8 || longer > 1.5)
          << names[a] << " and " << names[b] << ": colour similarity " << similarity << ", length ratio "
          << longer;
    }
  }
}

TEST(ToneSynth, TheCompleteJingleClimbsAndTheFailJingleSinks) {
  const struct {
    const char* name;
    bool rises;
  } cases[] = {{"level_complete", true}, {"level_fail", false}, {"chanchan", true}};
  for (const auto& c : cases) {
    const std::vector<float> s = Synthesize(c.name, kRate);
    const auto heard = static_cast<std::size_t>(AudibleSeconds(s) * kRate);
    const double first = CentreHz(s, 0, heard / 3), last = CentreHz(s, heard * 2 / 3, heard);
    if (c.rises)
      EXPECT_GT(last, first * 1.15) << c.name;
    else
      EXPECT_LT(last, first / 1.15) << c.name;
  }
}

// The loudness of each 50 ms in bands half an octave apart from 110 Hz up: what a listener follows as a
// piece goes on (the chords move energy from band to band, the drums and the melody come and go).
std::vector<std::vector<double>> Contour(const std::vector<float>& s) {
  constexpr std::size_t kStep = kRate / 20;
  std::vector<std::vector<double>> contour((s.size() - 1) / kStep, std::vector<double>());
  for (double hz = 110; hz < kRate / 2.5; hz *= std::sqrt(2.0)) {
    // A resonant band-pass (biquad, Q 2).
    const double w = 2 * std::numbers::pi * hz / kRate, alpha = std::sin(w) / 4;
    const double a0 = 1 + alpha, b0 = alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (std::size_t f = 0; f < contour.size(); ++f) {
      double level = 0;
      for (std::size_t i = f * kStep; i < (f + 1) * kStep; ++i) {
        const double y = b0 * (s[i] - x2) - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = s[i];
        y2 = y1;
        y1 = y;
        level += y * y;
      }
      contour[f].push_back(std::sqrt(level / kStep));
    }
  }
  return contour;
}

// A piece must not come round again within its length: no stretch of 8 seconds comes back unchanged a
// second or more later. (Sections may share a beat and chords, which leaves them about 0.1 apart; a piece
// made of a loop, or a section copied whole, comes back at 0.)
TEST(MusicScore, EachPieceRunsOverAMinuteAndNoStretchOfItComesBackUnchanged) {
  constexpr std::size_t kWindow = 8 * 20, kMinLag = 20, kWindowStep = 20;
  for (const char* name : {"menu_music", "gameplay_music"}) {
    SCOPED_TRACE(name);
    const std::vector<float> s = Synthesize(name, kRate);
    EXPECT_GE(static_cast<double>(s.size()) / kRate, 90.0);
    const auto contour = Contour(s);
    double mean = 0;
    for (const auto& frame : contour)
      for (double band : frame) mean += band;
    mean /= static_cast<double>(contour.size());
    double closest = 1e9;
    std::size_t closest_at = 0, closest_lag = 0;
    for (std::size_t lag = kMinLag; lag + kWindow < contour.size(); ++lag) {
      for (std::size_t w = 0; w + lag + kWindow <= contour.size(); w += kWindowStep) {
        double apart = 0;
        for (std::size_t i = w; i < w + kWindow; ++i)
          for (std::size_t band = 0; band < contour[i].size(); ++band)
            apart += std::fabs(contour[i][band] - contour[i + lag][band]);
        apart /= kWindow * mean;
        if (apart < closest) {
          closest = apart;
          closest_at = w;
          closest_lag = lag;
        }
      }
    }
    EXPECT_GT(closest, 0.05) << "the stretch at " << closest_at / 20.0 << " s comes back "
                             << closest_lag / 20.0 << " s later";
  }
  EXPECT_NE(Synthesize("menu_music", kRate).size(), Synthesize("gameplay_music", kRate).size())
      << "the menu and the mission have pieces of their own";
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

TEST(VoiceMixer, LoudSoundsMeetingAreTurnedDownTogetherInsteadOfClippingAndTheMixComesBackAfter) {
  VoiceMixer mixer(kRate);
  mixer.Play(1, "music", {"gameplay_music", 60}, 1, true);
  for (const char* name :
       {"grenade_explosion", "AK47_shot", "level_complete", "chanchan", "purchase", "click"})
    for (int i = 0; i < 3; ++i) mixer.PlayOneShot(2, "fx", {name, 1}, 1);
  std::vector<float> out(256 * 2);
  float loudest = 0;
  for (int block = 0; block < kRate / 256; ++block) {
    mixer.Mix(out.data(), 256, 2);
    for (float v : out) loudest = std::max(loudest, std::fabs(v));
  }
  EXPECT_GT(loudest, 0.5f) << "the pile-up is loud";
  EXPECT_LE(loudest, VoiceMixer::kCeiling);

  // Once the pile-up is over, a single sound plays at its own level again: the voice's samples times its
  // volume and the mix's gain, untouched.
  mixer.Stop(1);
  for (int block = 0; block < 3 * kRate / 256; ++block) mixer.Mix(out.data(), 256, 2);
  ASSERT_EQ(mixer.voiceCount(), 0u) << "the jingles are over";
  mixer.Play(3, "jingle", {"level_fail", 3}, 0.5f, false);
  const std::vector<float> jingle = Synthesize("level_fail", kRate);
  std::vector<float> played(jingle.size() * 2);
  mixer.Mix(played.data(), jingle.size(), 2);
  const float gain = played[2000 * 2] / jingle[2000];
  for (std::size_t i = 0; i < jingle.size(); i += 97) EXPECT_FLOAT_EQ(played[i * 2], jingle[i] * gain);
  EXPECT_NEAR(gain, 0.5f * 0.7f, 1e-3f);
}

TEST(VoiceMixer, OneShotsBeyondTheLimitDropTheOldest) {
  VoiceMixer mixer(kRate);
  // Nothing is mixed here, so no click ends by itself and only the limit can hold the count down.
  for (std::size_t i = 0; i < VoiceMixer::kMaxOneShots + 10; ++i)
    mixer.PlayOneShot(1, "a", {"click", 0.1}, 1);
  EXPECT_EQ(mixer.voiceCount(), VoiceMixer::kMaxOneShots);
}

TEST(VoiceMixer, TheSoundThreadMixesWhileTheGameThreadPlaysAndTheMusicIsPrepared) {
  VoiceMixer mixer(kRate);
  mixer.Prepare({"menu_music", "gameplay_music"});
  std::atomic<bool> done{false};
  std::thread sound([&] {
    std::vector<float> out(64 * 2);
    while (!done) mixer.Mix(out.data(), 64, 2);
  });
  for (int i = 0; i < 2000; ++i) {
    const auto source = static_cast<std::uint64_t>(i % 4);
    mixer.Play(source, "s", {i % 2 ? "menu_music" : "coins", 1}, 0.5f, i % 3 == 0);
    if (i == 1000) mixer.Play(source, "s", {"gameplay_music", 60}, 0.5f, true);
    mixer.PlayOneShot(source, "s", {"click", 0.1}, 1);
    mixer.SetVolume(source, static_cast<float>(i % 10) / 10);
    if (i % 5 == 0) mixer.Stop(source);
  }
  done = true;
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
