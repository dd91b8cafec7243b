#pragma once

#include <string>
#include <string_view>

namespace engine {

// What the game asks of the device, each a small interface so that the desktop, the console and tests can
// stand in with their own implementation (see recording_device.h for the test double).

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual void Vibrate() = 0;
};

class ScreenPower {
 public:
  virtual ~ScreenPower() = default;
  // True keeps the screen from dimming or sleeping while the game runs.
  virtual void SetNeverSleep(bool never_sleep) = 0;
};

class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  // Opens an already checked link (see IsOpenableLink) in the system browser or mail program.
  virtual void Open(const std::string& url) = 0;
};

class VideoPlayer {
 public:
  virtual ~VideoPlayer() = default;
  // Plays a video full screen on `background` (an "#rrggbb" colour); with `cancel_on_input` any click or key
  // ends it. Returns when the video has ended or been cancelled.
  virtual void PlayFullScreen(const std::string& file, const std::string& background,
                              bool cancel_on_input) = 0;
};

class AssetCache {
 public:
  virtual ~AssetCache() = default;
  // Frees assets (textures, sounds) that nothing references any more.
  virtual void UnloadUnused() = 0;
};

class AppLifetime {
 public:
  virtual ~AppLifetime() = default;
  virtual void Quit() = 0;
  virtual bool quitRequested() const = 0;
};

// Only http, https and mailto links with no leading '-', no spaces or control characters and at most
// 2048 characters are opened; anything else could make the opener do something else than open a page.
bool IsOpenableLink(std::string_view url);

}  // namespace engine
