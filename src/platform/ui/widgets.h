#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/color.h"

namespace engine {
class GameObject;
}

namespace ui {

// A coloured backdrop of a screen or dialog.
class Panel : public engine::Behaviour {
 public:
  Color color{0.1f, 0.12f, 0.16f, 0.92f};
  // A dialog that takes every touch while it is shown: what lies under it cannot be pressed, also outside
  // its own rect.
  bool modal = false;
};

enum class TextAlign { Left, Centre, Right };

// A line or block of text; drawn only while enabled.
class Text : public engine::Behaviour {
 public:
  std::string text;
  Color color = kWhite;
  float fontSize = 24;
  TextAlign align = TextAlign::Centre;
};

// A named picture with its natural size; the frontend decides how a name looks.
struct Sprite {
  std::string name;
  glm::vec2 size{64, 64};
  bool empty() const { return name.empty(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

// A picture, tinted by a colour, drawn filled from the left up to fillAmount (0..1) (energy and stat bars).
class Image : public engine::Behaviour {
 public:
  Sprite sprite;
  Color color = kWhite;
  float fillAmount = 1.0f;
  // Resizes the object's rect to the sprite's natural size, keeping its centre.
  void SetNativeSize();
};

// A clickable control. Its actions run on a click only while it is active, enabled and interactable.
// A control that is held (the landing's steering buttons) also has press and release actions: a press when
// the pointer goes down on it, a release when the pointer comes up again, wherever it is then.
class Button : public engine::Behaviour {
 public:
  bool interactable = true;
  // What the player reads; empty means the text of its first Text child.
  std::string label;
  std::vector<std::function<void()>> onClick;
  std::vector<std::function<void()>> onPress;
  std::vector<std::function<void()>> onRelease;

  void AddListener(std::function<void()> action) { onClick.push_back(std::move(action)); }
  void AddPressListener(std::function<void()> action) { onPress.push_back(std::move(action)); }
  void AddReleaseListener(std::function<void()> action) { onRelease.push_back(std::move(action)); }
  // The click of a player: true when the actions ran.
  bool Click();
  // The pointer goes down on the button: true when the press actions ran (and the button is held).
  bool Press();
  // The pointer comes up: the release actions run when the button was held, even if it was hidden or made
  // non-interactable meanwhile (a control must never stay held down).
  void Release();
  bool held() const { return held_; }
  void OnDisable() override { Release(); }
  std::string displayLabel() const;

 private:
  bool held_ = false;
};

// A 0..1 value the player drags. Setting the value (from a drag or from code) notifies onValueChanged when
// the value changes.
class Slider : public engine::Behaviour {
 public:
  bool interactable = true;
  std::vector<std::function<void(float)>> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  void AddListener(std::function<void(float)> action) { onValueChanged.push_back(std::move(action)); }

 private:
  float value_ = 0;
};

// A vertical or horizontal list whose content can be scrolled so that an item is in view.
class ScrollList : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> content;
  bool horizontal = true;
  // Offset of the content, in pixels.
  float scroll = 0;
  // Scrolls so that `item` (a child of the content) is centred in the list's view.
  void SnapTo(engine::GameObject& item);
};

// State machine of an object's look: flags and a current state that the frontend shows (a pulsing button).
class Animator : public engine::Behaviour {
 public:
  void SetBool(const std::string& name, bool value) { flags_[name] = value; }
  bool GetBool(const std::string& name) const;
  void Play(const std::string& state) { state_ = state; }
  void CrossFade(const std::string& state, float /*seconds*/) { state_ = state; }
  const std::string& state() const { return state_; }

 private:
  std::map<std::string, bool> flags_;
  std::string state_ = "Default";
};

// Plays named clips on an object's look. A clip with a length (the entry of `lengths` at its index, in
// seconds of scaled time) ends by itself and then runs the end-of-clip actions (animation events such as a
// dialog revealing its children); a clip without one plays until it is stopped.
class Animation : public engine::Behaviour {
 public:
  std::vector<std::string> clips;
  std::vector<float> lengths;
  // Plays the first clip each time the animation is enabled (a dialog's entrance).
  bool playAutomatically = false;
  std::vector<std::function<void()>> onClipEnd;

  bool Play(const std::string& clip = "");
  void Stop() { playing_.clear(); }
  bool isPlaying() const { return !playing_.empty(); }
  const std::string& playing() const { return playing_; }
  void AddEndListener(std::function<void()> action) { onClipEnd.push_back(std::move(action)); }
  void OnEnable() override;
  void Update() override;

 private:
  std::string playing_;
  float played_ = 0;
  float length_ = -1;  // of the current clip; below 0 when it has none
};

}  // namespace ui
