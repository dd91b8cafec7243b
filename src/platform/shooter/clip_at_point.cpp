/*
 * Plays a clip from a temporary object in the world, with its loudness fixed once at the start.
 * The overload with fall-off distances turns the distance to the active camera into a gain and
 * hands over to the plain one, which builds the object and adds the behaviour that destroys it
 * when its source stops.
 */
#include "platform/shooter/clip_at_point.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"

namespace shooter {
namespace {

// Removes its object once the object's source has finished its clip.
class RemoveWhenPlayed : public engine::Behaviour {
 public:
  void Update() override {
    const auto* source = GetComponent<engine::AudioSource>();
    // A missing source counts as finished, so the object is not left behind.
    if (!source || !source->isPlaying()) engine().Destroy(gameObject());
  }
};

}  // namespace

float DistanceGain(const PointSound& sound, float distance) {
  const float near = std::max(sound.minDistance, 1e-3f);
  const float far = std::max(sound.maxDistance, near);
  // NaN would pass straight through the clamp. With distances 1 and 500, a sound 4 away gets 0.25
  // and one 1000 away 0.002.
  if (!std::isfinite(distance)) return near / far;
  return near / std::clamp(distance, near, far);
}

engine::GameObject& ClipAtPoint(engine::Engine& engine, const engine::AudioClip& clip,
                                const glm::vec3& position, float volume) {
  engine::GameObject& object = engine.CreateObject("ClipAtPoint(" + clip.name + ")");
  object.transform().SetPosition(position);
  auto& source = object.AddComponent<engine::AudioSource>();
  source.clip = clip;
  source.SetVolume(volume);
  source.Play();
  object.AddComponent<RemoveWhenPlayed>();
  return object;
}

engine::GameObject& ClipAtPoint(engine::Engine& engine, const engine::AudioClip& clip,
                                const glm::vec3& position, const PointSound& sound) {
  // The sound stands still while it plays, so its fall-off is settled when it starts.
  float gain = 1.0f;
  if (const render::Camera* ears = render::Camera::Active(engine))
    gain = DistanceGain(sound, glm::distance(ears->transform().position(), position));
  return ClipAtPoint(engine, clip, position, sound.volume * gain);
}

}  // namespace shooter
