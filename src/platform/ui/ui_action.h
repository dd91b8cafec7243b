#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/input_recorder.h"

namespace engine {
class Engine;
}
namespace joystick {
class TouchJoystick;
}

namespace ui {

class Button;
class ScrollList;
class Slider;

// What the frontend does to the interface for the player, queued for the next frame's input step
// (Engine::PostInputAction) and reported to the engine's InputRecorder when one listens. A control destroyed
// before the action runs is left alone.
void PostPress(engine::Engine& engine, Button* button);
void PostRelease(engine::Engine& engine, Button* button);
void PostClick(engine::Engine& engine, Button* button);
// Press, release and click at once (a key that stands for the button).
void PostTap(engine::Engine& engine, Button* button);
void PostSlide(engine::Engine& engine, Slider* slider, float value);
void PostScroll(engine::Engine& engine, ScrollList* list, float pixels);
void PostDeflect(engine::Engine& engine, joystick::TouchJoystick* stick, glm::vec2 deflection);
void PostCentre(engine::Engine& engine, joystick::TouchJoystick* stick);

// Queues a recorded interface event again (a replay). False when its verb is not an interface action or its
// target is not there (the game has gone another way than when it was recorded).
bool PostRecorded(engine::Engine& engine, const engine::InputEvent& event);

}  // namespace ui
