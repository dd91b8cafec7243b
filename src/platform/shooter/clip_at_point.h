#pragma once

#include <glm/vec3.hpp>

#include "platform/audio/audio_clip.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace shooter {

// Plays `clip` once from a temporary object at `position` (an explosion, an enemy's shot), so the frontend
// hears it from where it happened. The object, "ClipAtPoint(CLIP)" with an AudioSource, removes itself once
// the clip has played (in real time, as sound keeps playing through a slow-motion moment).
engine::GameObject& ClipAtPoint(engine::Engine& engine, const engine::AudioClip& clip,
                                const glm::vec3& position, float volume = 1.0f);

}  // namespace shooter
