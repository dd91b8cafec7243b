#include "app/game_runtime.h"

#include <iostream>
#include <system_error>

#include "ads/ad_mob_manager.h"
#include "ads/fb_analytics.h"
#include "frontend/menus_script_handler.h"
#include "scenes/game_scenes.h"
#include "scenes/profile_key_ranges.h"

namespace app {
namespace {

adsdk::NetworkSettings AdSettings(const AppOptions& o) {
  adsdk::NetworkSettings s;
  s.seed = o.seed;
  if (o.ads_fill) s.fill_rate = *o.ads_fill;
  if (o.ads_latency) s.latency = *o.ads_latency;
  // A player in the window answers ads on their overlay; the console watches them unless told otherwise.
  s.answer = o.headless ? adsdk::AnswerMode::Watch : adsdk::AnswerMode::Ask;
  if (o.ads_answer) s.answer = adsdk::ParseAnswerMode(*o.ads_answer).value_or(s.answer);
  return s;
}

// The data folder, created if needed; empty when it cannot be made (the game then keeps nothing).
std::filesystem::path PrepareDataDir(const AppOptions& o, engine::Log& log) {
  if (o.replaying) return {};
  std::filesystem::path dir =
      o.data_dir.empty() ? store::DefaultDataDir() : std::filesystem::path(o.data_dir);
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir)) {
    log.Write("Data folder " + dir.string() + " cannot be created (" + ec.message() +
              "): progress will not be saved this time");
    return {};
  }
  return dir;
}

}  // namespace

GameRuntime::GameRuntime(const AppOptions& options, engine::AudioOutput& audio, engine::VideoPlayer* video)
    : log_(4096, !options.quiet),
      data_dir_(PrepareDataDir(options, log_)),
      device_(log_),
      system_links_(log_),
      console_links_(std::cout),
      ads_(AdSettings(options)),
      arena_(options.arena) {
  std::string profile_path = options.profile;
  store::Locking locking = store::Locking::kShared;
  if (profile_path.empty())
    profile_path =
        data_dir_.empty() || options.replaying ? ":memory:" : (data_dir_ / "profile.sqlite3").string();
  if (profile_path != ":memory:") {
    std::string why;
    switch (store::ProfileLock::Acquire(profile_path, profile_lock_, why)) {
      case store::ProfileLock::Outcome::Taken:
        locking = store::Locking::kExclusive;  // no other copy of the game can open the file now
        break;
      case store::ProfileLock::Outcome::InUse:
        // Another copy plays on this profile: this one touches nothing of it (the frontend says so and
        // stops).
        in_use_by_ = profile_path;
        profile_path = ":memory:";
        break;
      case store::ProfileLock::Outcome::Unavailable:
        log_.Write("The profile cannot be locked against a second copy of the game (" + why + ")");
        break;
    }
  }
  profile_ = store::ProfileStore::Open(profile_path, log_, locking);
  RegisterKeyRanges(*profile_);

  engine::LinkOpener* links = options.headless || options.replaying
                                  ? static_cast<engine::LinkOpener*>(&console_links_)
                                  : &system_links_;
  engine::DeviceServices device{&device_, &device_, links, video ? video : &device_, &device_, &device_};
  engine_ = std::make_unique<engine::Engine>(
      engine::EngineServices{.log = &log_, .profile = profile_.get(), .audio = &audio, .device = device});
  engine_->random().Seed(options.seed);
  analytics_ = std::make_unique<analytics::AnalyticsService>(engine_->mainThread(), log_, data_dir_);
  // What the services' threads hand to the frame loop runs from the frame after they posted it, whatever
  // their speed (see Frame).
  engine_->mainThread().Hold(true);

  adsdk::SetCurrentNetwork(&ads_);
  FbAnalytics::SetService(analytics_.get());
  AdMobManager::alwaysAvailableForDevelopment = options.ads_always_ready;
  Menus_Script_Handler::inDesktopWindow = !options.headless;
  RegisterGameScenes(*engine_);
}

GameRuntime::~GameRuntime() {
  Shutdown();
  engine_.reset();  // the game's objects go before the services they use
  FbAnalytics::SetService(nullptr);
  adsdk::SetCurrentNetwork(nullptr);
  Menus_Script_Handler::inDesktopWindow = false;
}

std::filesystem::path GameRuntime::profileFolder() const {
  if (profile_->persistent()) return std::filesystem::absolute(profile_->path()).parent_path();
  return data_dir_;
}

void GameRuntime::Start() {
  if (arena_) {
    RegisterArenaScene(*engine_);
    engine_->LoadScene(kArenaSceneIndex);
    return;
  }
  engine_->LoadScene(0);
}

void GameRuntime::Frame(double seconds, bool settle, const std::function<void()>& draw) {
  if (observer_) {
    // An answer the player gave to an ad since the last frame reaches the game in this one, every time.
    settle = true;
    ads_.WaitIdle();
    analytics_->WaitIdle();
    observer_->BeforeSimulate();
  }
  // Everything the services posted up to here runs in this frame; what they post while it runs (an answer
  // to a request made in the scene load), in the next.
  engine_->mainThread().Release();
  engine_->Simulate(seconds);
  ads_.AdvanceTo(engine_->time().realtimeSinceStartup);
  if (settle) {
    ads_.WaitIdle();
    analytics_->WaitIdle();
  }
  if (observer_) observer_->BeforeDraw();
  if (draw) draw();
  engine_->EndFrame();
  if (observer_) observer_->AfterFrame(seconds);
}

void GameRuntime::Shutdown() {
  if (shut_down_) return;
  shut_down_ = true;
  // What the ad network has already told (a video watched to its end just now) reaches the game before
  // the quit notifications, so that a reward earned in the last frame is paid and saved.
  ads_.WaitIdle();
  engine_->mainThread().Release();
  engine_->mainThread().RunPending();
  engine_->ApplicationQuit();
  profile_->Commit();
}

}  // namespace app
