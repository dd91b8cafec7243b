#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_output.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/recording_device.h"
#include "platform/store/profile_store.h"

namespace testing_support {

// A complete engine on test doubles: an in-memory profile (or a file), recording audio and device.
struct TestWorld {
  explicit TestWorld(const std::string& profile_path = ":memory:")
      : profile(store::ProfileStore::Open(profile_path, log)),
        engine({.log = &log, .profile = profile.get(), .audio = &audio, .device = device.services()}) {}

  // Runs `count` frames of `seconds` each (1/60 s by default, as headless runs do).
  void Frames(int count, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < count; ++i) engine.Step(seconds);
  }
  // Runs frames until `seconds` of unscaled time have passed.
  void Wait(double seconds, double frame = 1.0 / 60.0) {
    const double end = engine.time().realtimeSinceStartup + seconds - 1e-9;
    while (engine.time().realtimeSinceStartup < end) engine.Step(frame);
  }

  engine::Log log;
  std::unique_ptr<store::ProfileStore> profile;
  engine::RecordingAudioOutput audio;
  engine::RecordingDevice device;
  engine::Engine engine;
};

}  // namespace testing_support
