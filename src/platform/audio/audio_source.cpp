/*
 * Sends an object's sounds to the engine's audio output under the component's instance id. Whether
 * a clip is still playing is worked out from the start time and clip length kept here; the output
 * is not asked.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_output.h"
#include "platform/engine/engine.h"

namespace engine {

void AudioSource::Awake() {
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
  if (playing_) Stop();
}

std::string AudioSource::where() const {
  std::string path = gameObject().name();
  for (GameObject* p = gameObject().parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

void AudioSource::Play() {
  if (clip.empty()) return;
  playing_ = true;
  // A 2-second clip started at 10 counts as playing until the clock reaches 12; a looping one does
  // until Stop.
  started_at_ = engine().time().realtimeSinceStartup;
  engine().audio().Play(instance_id(), where(), clip, volume_, loop);
}

void AudioSource::Stop() {
  playing_ = false;
  engine().audio().Stop(instance_id());
}

void AudioSource::PlayOneShot(const AudioClip& one_shot, float volume_scale) {
  if (one_shot.empty()) return;
  // Leaves playing_ alone, so one-shots do not affect isPlaying. Volume 0.5 with scale 0.5 is sent
  // as 0.25.
  engine().audio().PlayOneShot(instance_id(), where(), one_shot, volume_ * volume_scale);
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  return loop || engine().time().realtimeSinceStartup < started_at_ + clip.length;
}

void AudioSource::SetVolume(float volume) {
  // NaN is caught first because clamp would let it through.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  engine().audio().SetVolume(instance_id(), volume_);
}

}  // namespace engine
