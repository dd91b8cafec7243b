#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "app/desktop/screen_layout.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

namespace engine {
class Engine;
}

namespace app::desktop {

// Turns the mouse into what a finger does on the game's interface: a press and release on the same button
// clicks it, a press on a slider drags it, the wheel or a drag scrolls a list. Every change reaches the game
// as an interface action of the next frame (Engine::PostInputAction), exactly like the console's `press` and
// `slide`, so a click runs in the frame's input step. A press on an on-screen stick deflects it with the
// pointer until the release.
class PointerRouter {
 public:
  // Pixels a list moves per wheel notch.
  static constexpr float kScrollStep = 60;
  // Canvas units the pointer travels along a list after a press in it before the press becomes a drag of the
  // list (and no longer clicks the button it began on).
  static constexpr float kDragStart = 12;

  explicit PointerRouter(engine::Engine& engine) : engine_(engine) {}

  // The interface as last drawn, which the pointer acts on (kept by the caller until the next one).
  void SetLayout(const ScreenLayout* layout) { layout_ = layout; }

  void Move(glm::vec2 canvas_point);
  void Press(glm::vec2 canvas_point);
  void Release(glm::vec2 canvas_point);
  // Positive notches scroll forward (down or right).
  void Wheel(glm::vec2 canvas_point, float notches);
  // Forgets a press or drag in progress (an ad has covered the screen).
  void Cancel();
  // Posts the latest position of a slider drag (once a frame, however many moves came in).
  void Flush();

  // For the look of the interface: the control under the pointer, the button held down.
  const PointerTarget& hovered() const { return hovered_; }
  const engine::Ref<ui::Button>& pressed() const { return pressed_; }

 private:
  PointerTarget At(glm::vec2 canvas_point) const;
  void Drag(glm::vec2 canvas_point);
  void DeflectStick(glm::vec2 canvas_point);
  void LetGoOfStick();
  void DragList(glm::vec2 canvas_point);

  engine::Engine& engine_;
  const ScreenLayout* layout_ = nullptr;
  PointerTarget hovered_;
  engine::Ref<ui::Button> pressed_;
  engine::Ref<ui::Slider> dragging_;
  // The stick under the thumb and its travel on the canvas.
  engine::Ref<joystick::TouchJoystick> stick_;
  ui::Rect stick_rect_;
  std::optional<float> pending_value_;
  // The list a press landed in, which moving the pointer far enough along it drags.
  engine::Ref<ui::ScrollList> list_;
  glm::vec2 list_grab_{0, 0};  // where the pointer held the list last
  bool list_dragged_ = false;
};

}  // namespace app::desktop
