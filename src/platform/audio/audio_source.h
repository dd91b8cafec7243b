#pragma once

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/engine/component.h"

namespace engine {

// A player of clips on an object. Volume 0..1.
class AudioSource : public Behaviour {
 public:
  AudioClip clip;
  bool loop = false;
  bool playOnAwake = false;
  // Playback speed and pitch (1 as recorded); the frontend decides how far it follows it.
  float pitch = 1.0f;

  void Awake() override;
  void OnDisable() override;

  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& one_shot, float volume_scale = 1.0f);
  bool isPlaying() const;
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // The object path the output knows this source by.
  std::string where() const;

 private:
  float volume_ = 1.0f;
  bool playing_ = false;
  double started_at_ = 0;
};

// The ears of the scene; the mission switches it on and off.
class AudioListener : public Behaviour {};

}  // namespace engine
