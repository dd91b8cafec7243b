#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/app_options.h"
#include "app/console_link_opener.h"
#include "platform/adsdk/simulated_ad_network.h"
#include "platform/analytics/analytics_service.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/system_device.h"
#include "platform/store/profile_lock.h"
#include "platform/store/profile_store.h"

namespace app {

// Told of the steps of every frame (a recording, a replay). While one is attached, every frame waits for the
// ad network and analytics before and after its simulation, so that it plays out the same way every time.
class FrameObserver {
 public:
  virtual ~FrameObserver() = default;
  virtual void BeforeSimulate() {}
  // After the simulation and the services' catching up, before the frontend draws.
  virtual void BeforeDraw() {}
  // After the end of the frame.
  virtual void AfterFrame(double /*seconds*/) {}
};

// Everything a run of the game needs, chosen once at start-up: the log, the profile, the device services,
// the simulated ad network, the analytics service and the engine with the game's scenes registered.
// The frontend (console or window) brings the audio output and, for the window, the video player.
class GameRuntime {
 public:
  GameRuntime(const AppOptions& options, engine::AudioOutput& audio, engine::VideoPlayer* video = nullptr);
  ~GameRuntime();

  engine::Engine& engine() { return *engine_; }
  // Another running copy of the game holds the profile: its path (this run then keeps nothing), else empty.
  const std::string& profileInUseBy() const { return in_use_by_; }
  engine::Log& log() { return log_; }
  // The folder of the profile file (the data folder for a profile kept in memory; empty when there is none).
  std::filesystem::path profileFolder() const;
  adsdk::SimulatedAdNetwork& ads() { return ads_; }
  analytics::AnalyticsService& analytics() { return *analytics_; }

  // Starts the game at the splash, or in the test arena (the load happens in the first frame).
  void Start();
  // One frame of `seconds`, the pipeline both frontends run: the game's simulation (scene load, jobs,
  // input, fixed steps with physics, updates, routines, late updates), then the ad network and analytics
  // catch up, then `draw` (the window paints; the console draws nothing), then the end of the frame
  // (destroys, profile write). With `settle`, waits until the ad network and the analytics service have
  // delivered everything due, so that headless runs are reproducible.
  void Frame(double seconds, bool settle, const std::function<void()>& draw = {});
  void SetFrameObserver(FrameObserver* observer) { observer_ = observer; }
  // Leaves cleanly: quit notifications, then the profile is written.
  void Shutdown();

 private:
  engine::Log log_;
  std::filesystem::path data_dir_;
  std::optional<store::ProfileLock> profile_lock_;
  std::string in_use_by_;
  std::unique_ptr<store::ProfileStore> profile_;
  engine::ConsoleDevice device_;
  engine::SystemLinkOpener system_links_;  // the window's: the system browser
  ConsoleLinkOpener console_links_;        // the console's: prints the link
  adsdk::SimulatedAdNetwork ads_;
  std::unique_ptr<analytics::AnalyticsService> analytics_;
  std::unique_ptr<engine::Engine> engine_;
  bool shut_down_ = false;
  bool arena_ = false;
  FrameObserver* observer_ = nullptr;
};

}  // namespace app
