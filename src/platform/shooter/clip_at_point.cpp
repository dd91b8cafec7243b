#include "platform/shooter/clip_at_point.h"

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"

namespace shooter {
namespace {

// Removes its object once the object's source has finished its clip.
class RemoveWhenPlayed : public engine::Behaviour {
 public:
  void Update() override {
    const auto* source = GetComponent<engine::AudioSource>();
    if (!source || !source->isPlaying()) engine().Destroy(gameObject());
  }
};

}  // namespace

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

}  // namespace shooter
