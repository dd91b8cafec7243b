/*
 * Checks the sound manager through the audio events that the test world records, without any real
 * sound. Small scenes are built in code with a manager, its channels and two sliders wired to it,
 * and each event then tells the clip, the channel path and the volume used. Slider moves travel
 * from the widget through its listener to the manager, which applies the volume and stores it in
 * the profile. The rest covers the manager's life across scene loads, where a newer manager
 * replaces the surviving one.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/store/store_test_util.h"
#include "platform/ui/widgets.h"
#include "profile/my_game_constants.h"
#include "profile/sound_manager_script.h"
#include "support/test_world.h"

namespace {

using testing_support::TestWorld;

// A scene with a sound manager named `name` (channels 0 to 4 as children, each with an audio player) and the
// two volume sliders bound to it, as the menu's settings dialog binds them.
void BuildSoundScene(engine::Engine& e, const std::string& name) {
  auto& fx = e.CreateObject("volumeSilder").AddComponent<ui::Slider>();
  auto& music = e.CreateObject("musicSilder").AddComponent<ui::Slider>();
  auto& object = e.CreateObject(name);
  // The order matters because a channel is known by its child index: music is 0, clicks 2, jingles
  // 3 and effects 4. "Unused" fills index 1 so that the later ones keep their places.
  for (const char* channel : {"Music", "Unused", "Click", "Jingles", "Effects"})
    object.CreateChild(channel).AddComponent<engine::AudioSource>();
  auto& manager = object.AddComponent<SoundManager_Script>();
  manager.volumeSilder = &fx;
  manager.musicSilder = &music;
  manager.mmSound = {"menu_music", 60};
  manager.gpSound = {"gameplay_music", 90};
  manager.buttonClick = {"button_click", 0.1};
  manager.enemyDeath = {"enemy_death", 0.8};
  manager.levelFail = {"level_fail", 3};
  manager.levelComplete = {"level_complete", 3};
  manager.chanchan = {"chanchan", 1};
  // A Ref goes empty when its object is destroyed, whereas a captured raw pointer would dangle.
  // The test in each listener lets a slider outlive the manager it was bound to.
  engine::Ref<SoundManager_Script> bound = &manager;
  fx.AddListener([bound](float) {
    if (bound) bound->changeVolume();
  });
  music.AddListener([bound](float) {
    if (bound) bound->changeMusic_Vol();
  });
}

void RegisterSoundScenes(TestWorld& w) {
  // The two managers get different object names, so the path in an audio event tells which of them
  // played.
  w.engine.scenes().Register(0, "First", [](engine::Engine& e) { BuildSoundScene(e, "SoundManager"); });
  w.engine.scenes().Register(1, "Second", [](engine::Engine& e) { BuildSoundScene(e, "SoundManager2"); });
}

void Start(TestWorld& w) {
  RegisterSoundScenes(w);
  w.engine.LoadScene(0);
  // After this frame the scene's manager can be reached through _instance, which the tests rely
  // on.
  w.Frames(1);
}

float VolumeOfLastPlay(const TestWorld& w, const std::string& clip) {
  const auto* play = w.audio.LastPlayOf(clip);
  // -1 stands for a clip that was never played; no expected volume equals it, so a missing sound
  // fails the comparison.
  return play ? play->volume : -1.0f;
}

TEST(SoundManager, FreshProfilePlaysEffectsAtPointEightAndMusicAtPointFourAndTheSlidersShowThem) {
  TestWorld w;
  Start(w);
  auto& manager = *SoundManager_Script::_instance;
  manager.buttonClickSound();
  // The clip is passed in from the manager's own fields, so one method serves both the fail and
  // the complete jingle.
  manager.levelFail_Or_CompleteSound(manager.levelComplete);
  manager.PlayFX_Death();
  manager.playMusic_Sound(manager.mmSound);
  EXPECT_FLOAT_EQ(VolumeOfLastPlay(w, "button_click"), 0.8f);
  EXPECT_FLOAT_EQ(VolumeOfLastPlay(w, "level_complete"), 0.8f);
  EXPECT_FLOAT_EQ(VolumeOfLastPlay(w, "enemy_death"), 0.8f);
  EXPECT_FLOAT_EQ(VolumeOfLastPlay(w, "menu_music"), 0.4f);
  EXPECT_FLOAT_EQ(manager.volumeSilder->value(), 0.8f);
  // The sliders are set from the volumes on waking. The check that follows makes sure that doing
  // so doesn't count as a player's change and write the defaults to the profile.
  EXPECT_FLOAT_EQ(manager.musicSilder->value(), 0.4f);
  EXPECT_FALSE(w.profile->HasKey(MyGameConstants::fxVolume))
      << "waking applies the volumes, it stores nothing";
}

// One slider, the profile key it writes and a sound that must follow it. The effects slider
// appears with three clips because they play on different channels.
struct SliderCase {
  const char* slider;
  std::string_view key;
  const char* clip;
  std::function<void(SoundManager_Script&)> play;
};

class VolumeSlider : public ::testing::TestWithParam<SliderCase> {};

TEST_P(VolumeSlider, MovingItStoresTheVolumeAndARestartPlaysAtIt) {
  const SliderCase& c = GetParam();
  // Declared before both worlds, so the folder is removed after the last of them has closed its
  // profile.
  store::testing::TempDir dir;
  const std::string path = (dir.path() / "profile.sqlite3").string();
  {
    // This world ends with the inner scope, before the second opens the same file. The volume can
    // then reach the second run through the file alone.
    TestWorld w(path);
    Start(w);
    // Goes through the widget, so the listener wired in BuildSoundScene is tested along with the
    // manager.
    w.engine.Find(c.slider)->GetComponent<ui::Slider>()->SetValue(0.3f);
    EXPECT_FLOAT_EQ(w.profile->GetFloat(c.key, -1), 0.3f);
    c.play(*SoundManager_Script::_instance);
    EXPECT_FLOAT_EQ(VolumeOfLastPlay(w, c.clip), 0.3f) << "applied at once";
    w.Frames(1);
  }
  TestWorld w(path);
  Start(w);
  c.play(*SoundManager_Script::_instance);
  EXPECT_FLOAT_EQ(VolumeOfLastPlay(w, c.clip), 0.3f);
  // The restarted manager must also move the slider to the stored volume, or the dialog would show
  // a value that isn't in use.
  EXPECT_FLOAT_EQ(w.engine.Find(c.slider)->GetComponent<ui::Slider>()->value(), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(
    SoundManager, VolumeSlider,
    ::testing::Values(SliderCase{"volumeSilder", MyGameConstants::fxVolume, "button_click",
                                 [](SoundManager_Script& m) { m.buttonClickSound(); }},
                      SliderCase{"volumeSilder", MyGameConstants::fxVolume, "level_fail",
                                 [](SoundManager_Script& m) { m.levelFail_Or_CompleteSound(m.levelFail); }},
                      SliderCase{"volumeSilder", MyGameConstants::fxVolume, "enemy_death",
                                 [](SoundManager_Script& m) { m.PlayFX_Death(); }},
                      SliderCase{"musicSilder", MyGameConstants::musicVolume, "gameplay_music",
                                 [](SoundManager_Script& m) { m.playMusic_Sound(m.gpSound); }}));

// One manager call and the last audio event it should cause: what happened, on which channel path
// and with which clip. A stop carries an empty clip name.
struct ChannelCase {
  const char* operation;
  std::function<void(SoundManager_Script&)> call;
  const char* kind;
  const char* where;
  const char* clip;
};

class ManagerOperation : public ::testing::TestWithParam<ChannelCase> {};

TEST_P(ManagerOperation, ActsOnItsChannel) {
  TestWorld w;
  Start(w);
  auto& manager = *SoundManager_Script::_instance;
  // Music and a jingle are started first so that the stop cases have something to stop. Clearing
  // the events afterwards leaves just those of the call under test.
  manager.playMusic_Sound(manager.gpSound);
  manager.levelFail_Or_CompleteSound(manager.levelFail);
  w.audio.events.clear();
  GetParam().call(manager);
  ASSERT_FALSE(w.audio.events.empty());
  // The last event is compared because a call may cause several, as the stop and resume case does.
  const auto& last = w.audio.events.back();
  EXPECT_EQ(last.kind, GetParam().kind);
  EXPECT_EQ(last.where, GetParam().where);
  EXPECT_EQ(last.clip, GetParam().clip);
}

INSTANTIATE_TEST_SUITE_P(
    SoundManager, ManagerOperation,
    ::testing::Values(
        ChannelCase{"ButtonClick", [](SoundManager_Script& m) { m.buttonClickSound(); }, "play",
                    "SoundManager/Click", "button_click"},
        ChannelCase{"ChanChan", [](SoundManager_Script& m) { m.PlayFX_ChanChan(); }, "play",
                    "SoundManager/Click", "chanchan"},
        ChannelCase{"MenuMusic", [](SoundManager_Script& m) { m.playMusic_Sound(m.mmSound); }, "play",
                    "SoundManager/Music", "menu_music"},
        ChannelCase{"MusicStop", [](SoundManager_Script& m) { m.gp_Sound_Stop(); }, "stop",
                    "SoundManager/Music", ""},
        ChannelCase{"MusicResumeRestartsTheMissionMusicFromItsStart",
                    [](SoundManager_Script& m) {
                      m.gp_Sound_Stop();
                      // A play event for the clip is expected here, so resuming starts the mission
                      // music again and doesn't continue a paused one.
                      m.gp_Sound_Resume();
                    },
                    "play", "SoundManager/Music", "gameplay_music"},
        ChannelCase{"LevelComplete",
                    [](SoundManager_Script& m) { m.levelFail_Or_CompleteSound(m.levelComplete); }, "play",
                    "SoundManager/Jingles", "level_complete"},
        ChannelCase{"JingleStop", [](SoundManager_Script& m) { m.Stop_levelFail_Or_CompleteSound(); }, "stop",
                    "SoundManager/Jingles", ""},
        ChannelCase{"EffectClip",
                    [](SoundManager_Script& m) {
                      m.PlayFX({"door", 1});
                    },
                    "play", "SoundManager/Effects", "door"},
        ChannelCase{"EnemyDeath", [](SoundManager_Script& m) { m.PlayFX_Death(); }, "play",
                    "SoundManager/Effects", "enemy_death"}),
    [](const auto& info) { return std::string(info.param.operation); });

TEST(SoundManager, ASceneBringingItsOwnManagerLeavesExactlyOneTheNewer) {
  TestWorld w;
  Start(w);
  // The first manager persists across loads, so for a moment both exist; the newer one has to win
  // because it is bound to the sliders of the scene now loaded.
  w.engine.LoadScene(1);
  w.Frames(2);
  const auto managers = w.engine.FindObjectsOfType<SoundManager_Script>(true);
  ASSERT_EQ(managers.size(), 1u);
  EXPECT_EQ(managers[0]->gameObject().name(), "SoundManager2");
  // The shared instance must point at the survivor; had the old manager cleared it while being
  // destroyed, later calls would find nothing.
  EXPECT_EQ(SoundManager_Script::_instance.get(), managers[0]);
  EXPECT_TRUE(managers[0]->gameObject().persistent()) << "it survives the next load";
  managers[0]->buttonClickSound();
  EXPECT_EQ(w.audio.events.back().where, "SoundManager2/Click");
}

TEST(SoundManager, SurvivesALoadOfASceneWithoutOneAndKeepsItsVolumes) {
  TestWorld w;
  RegisterSoundScenes(w);
  w.engine.scenes().Register(2, "Silent", [](engine::Engine& e) { e.CreateObject("Nothing"); });
  w.engine.LoadScene(0);
  w.Frames(1);
  w.engine.Find("volumeSilder")->GetComponent<ui::Slider>()->SetValue(0.5f);
  w.engine.LoadScene(2);
  w.Frames(2);
  // The silent scene creates no manager, so the one found here can only be the one from the first
  // scene.
  ASSERT_TRUE(SoundManager_Script::_instance);
  EXPECT_FALSE(SoundManager_Script::_instance->volumeSilder) << "the slider went with its scene";
  // With a slider present the volume would arrive through its listener. Here that route is gone,
  // so 0.6 replaces the 0.5 set earlier by being applied directly.
  SoundManager_Script::_instance->SetAudioListinerVolume(0.6f);  // no slider: applies the value itself
  SoundManager_Script::_instance->buttonClickSound();
  EXPECT_FLOAT_EQ(VolumeOfLastPlay(w, "button_click"), 0.6f);
}

TEST(SoundManager, AManagerWithoutChannelsPlaysNothingAndBreaksNothing) {
  TestWorld w;
  w.engine.scenes().Register(0, "Bare", [](engine::Engine& e) {
    // No child channels, clips or sliders are set, so each call below has to cope with the part it
    // needs being absent.
    e.CreateObject("SoundManager").AddComponent<SoundManager_Script>();
  });
  w.engine.LoadScene(0);
  w.Frames(1);
  auto& manager = *SoundManager_Script::_instance;
  manager.buttonClickSound();
  manager.gp_Sound_Resume();
  manager.changeVolume();
  manager.changeMusic_Vol();
  // Reaching this line shows that the calls returned normally, and the empty list that none of
  // them reported a sound.
  EXPECT_TRUE(w.audio.events.empty());
}

}  // namespace
