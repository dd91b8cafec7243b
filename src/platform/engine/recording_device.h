#pragma once

#include <string>
#include <vector>

#include "platform/engine/device.h"
#include "platform/engine/engine.h"

namespace engine {

// Test double of every device service: records each call as a line ("vibrate", "open https://...",
// "video Nimbo.mp4", "screen never sleep on", "unload unused assets", "quit").
class RecordingDevice : public Vibrator,
                        public ScreenPower,
                        public LinkOpener,
                        public VideoPlayer,
                        public AssetCache,
                        public AppLifetime {
 public:
  void Vibrate() override { calls.push_back("vibrate"); }
  void SetNeverSleep(bool never_sleep) override {
    neverSleep = never_sleep;
    calls.push_back(never_sleep ? "screen never sleep on" : "screen never sleep off");
  }
  void Open(const std::string& url) override { calls.push_back("open " + url); }
  void PlayFullScreen(const std::string& file, const std::string&, bool) override {
    calls.push_back("video " + file);
  }
  void UnloadUnused() override { calls.push_back("unload unused assets"); }
  void Quit() override {
    quit = true;
    calls.push_back("quit");
  }
  bool quitRequested() const override { return quit; }

  DeviceServices services() { return {this, this, this, this, this, this}; }

  std::vector<std::string> calls;
  bool neverSleep = false;
  bool quit = false;
};

}  // namespace engine
