#pragma once

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace shooter {

// How a clip played at a point carries: its volume, and how it falls off with the distance to the ears (the
// active camera). Within minDistance it plays at full volume; further out the volume falls as
// minDistance / distance, and beyond maxDistance it falls no further (the inverse-distance rolloff).
struct PointSound {
  float volume = 1.0f;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
};

// The share of a point sound's volume heard `distance` away.
float DistanceGain(const PointSound& sound, float distance);

// Plays `clip` once from a temporary object at `position` (an explosion, an enemy's shot), so the frontend
// hears it from where it happened. The object, "ClipAtPoint(CLIP)" with an AudioSource, removes itself once
// the clip has played (in real time, as sound keeps playing through a slow-motion moment). Without
// distances the clip plays at `volume` wherever the ears are.
engine::GameObject& ClipAtPoint(engine::Engine& engine, const engine::AudioClip& clip,
                                const glm::vec3& position, float volume = 1.0f);
engine::GameObject& ClipAtPoint(engine::Engine& engine, const engine::AudioClip& clip,
                                const glm::vec3& position, const PointSound& sound);

}  // namespace shooter
