#pragma once

#include <sys/types.h>
#include <atomic>
#include <string>
#include <vector>

#include "platform/engine/device.h"
#include "platform/engine/engine.h"

namespace engine {

class Log;

// Opens links with xdg-open, started directly (posix_spawn, no shell) so the link is one argument and never
// a command. Children are reaped.
class SystemLinkOpener : public LinkOpener {
 public:
  explicit SystemLinkOpener(Log& log) : log_(log) {}
  ~SystemLinkOpener() override;
  void Open(const std::string& url) override;

 private:
  void Reap(bool wait);
  Log& log_;
  std::vector<pid_t> children_;
};

// The device of a desktop or console run: there is no motor to vibrate and no screen to keep awake in a
// terminal, so those are written to the log; video playback is the frontend's (the console skips it).
class ConsoleDevice : public Vibrator,
                      public ScreenPower,
                      public VideoPlayer,
                      public AssetCache,
                      public AppLifetime {
 public:
  explicit ConsoleDevice(Log& log) : log_(log) {}
  void Vibrate() override;
  void SetNeverSleep(bool never_sleep) override;
  void PlayFullScreen(const std::string& file, const std::string& background, bool cancel_on_input) override;
  void UnloadUnused() override;
  void Quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }

 private:
  Log& log_;
  std::atomic<bool> quit_{false};
};

}  // namespace engine
