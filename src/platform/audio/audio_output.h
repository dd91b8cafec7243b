#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

// Where audio sources send their sound. A source is named by its object's path ("SoundManager/Music").
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Starts `clip` from its beginning on the source, replacing what it played.
  virtual void Play(std::uint64_t source, const std::string& where, const AudioClip& clip, float volume,
                    bool loop) = 0;
  // Plays `clip` over whatever the source plays.
  virtual void PlayOneShot(std::uint64_t source, const std::string& where, const AudioClip& clip,
                           float volume) = 0;
  virtual void Stop(std::uint64_t source) = 0;
  virtual void SetVolume(std::uint64_t source, float volume) = 0;
};

// Plays nothing (a console run without sound).
class SilentAudioOutput : public AudioOutput {
 public:
  void Play(std::uint64_t, const std::string&, const AudioClip&, float, bool) override {}
  void PlayOneShot(std::uint64_t, const std::string&, const AudioClip&, float) override {}
  void Stop(std::uint64_t) override {}
  void SetVolume(std::uint64_t, float) override {}
};

// Test double: remembers what played where, at what volume.
class RecordingAudioOutput : public AudioOutput {
 public:
  struct Event {
    std::string kind;  // "play", "oneshot", "stop", "volume"
    std::string where;
    std::string clip;
    float volume = 0;
  };

  void Play(std::uint64_t source, const std::string& where, const AudioClip& clip, float volume,
            bool) override {
    names_[source] = where;
    events.push_back({"play", where, clip.name, volume});
  }
  void PlayOneShot(std::uint64_t source, const std::string& where, const AudioClip& clip,
                   float volume) override {
    names_[source] = where;
    events.push_back({"oneshot", where, clip.name, volume});
  }
  void Stop(std::uint64_t source) override { events.push_back({"stop", names_[source], "", 0}); }
  void SetVolume(std::uint64_t source, float volume) override {
    events.push_back({"volume", names_[source], "", volume});
  }

  // The last "play" or "oneshot" of `clip`, or nullptr.
  const Event* LastPlayOf(const std::string& clip) const {
    for (auto it = events.rbegin(); it != events.rend(); ++it)
      if ((it->kind == "play" || it->kind == "oneshot") && it->clip == clip) return &*it;
    return nullptr;
  }

  std::vector<Event> events;

 private:
  std::map<std::uint64_t, std::string> names_;
};

}  // namespace engine
