#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace ui {

void Image::SetNativeSize() {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || sprite.empty()) return;
  const glm::vec2 half = sprite.size / 2.0f;
  const glm::vec2 centre = (rt->offsetMin + rt->offsetMax) / 2.0f;
  rt->anchorMax = rt->anchorMin = (rt->anchorMin + rt->anchorMax) / 2.0f;
  rt->offsetMin = centre - half;
  rt->offsetMax = centre + half;
}

bool Button::Click() {
  if (!isActiveAndEnabled() || !interactable) return false;
  // An action may hide the button or change its actions; the click runs the actions it had.
  auto actions = onClick;
  for (auto& action : actions) action();
  return true;
}

bool Button::Press() {
  if (!isActiveAndEnabled() || !interactable) return false;
  held_ = true;
  auto actions = onPress;
  for (auto& action : actions) action();
  return true;
}

void Button::Release() {
  if (!held_) return;
  held_ = false;
  auto actions = onRelease;
  for (auto& action : actions) action();
}

std::string Button::displayLabel() const {
  if (!label.empty()) return label;
  for (const auto& child : gameObject().children())
    if (auto* t = child->GetComponent<Text>()) return t->text;
  return "";
}

namespace {
// A slider holds 0..1; a value that is not a number (a damaged setting) counts as 0.
float ClampSliderValue(float v) {
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void Slider::SetValue(float v) {
  v = ClampSliderValue(v);
  if (v == value_) return;
  value_ = v;
  auto actions = onValueChanged;
  for (auto& action : actions) action(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = ClampSliderValue(v);
}

void ScrollList::SnapTo(engine::GameObject& item) {
  auto* view = GetComponent<RectTransform>();
  auto* target = item.GetComponent<RectTransform>();
  if (!view || !target) return;
  const Rect v = view->canvasRect();
  const Rect t = target->canvasRect();
  const float delta = horizontal ? (t.center().x - v.center().x) : (t.center().y - v.center().y);
  scroll += delta;
  if (content) {
    if (auto* crt = content->GetComponent<RectTransform>()) {
      glm::vec2 shift = horizontal ? glm::vec2(-delta, 0) : glm::vec2(0, -delta);
      crt->offsetMin += shift;
      crt->offsetMax += shift;
    }
  }
}

bool Animator::GetBool(const std::string& name) const {
  auto it = flags_.find(name);
  return it != flags_.end() && it->second;
}

bool Animation::Play(const std::string& clip) {
  std::size_t index = 0;
  if (clip.empty()) {
    playing_ = clips.empty() ? "default" : clips.front();
  } else {
    const auto it = std::find(clips.begin(), clips.end(), clip);
    if (!clips.empty() && it == clips.end()) return false;
    index = static_cast<std::size_t>(it - clips.begin());
    playing_ = clip;
  }
  played_ = 0;
  // A length that is not a number counts as none.
  length_ = index < lengths.size() && !std::isnan(lengths[index]) ? std::max(0.0f, lengths[index]) : -1.0f;
  return true;
}

void Animation::OnEnable() {
  if (playAutomatically) Play();
}

void Animation::Update() {
  if (playing_.empty() || length_ < 0) return;
  played_ += static_cast<float>(engine().time().deltaTime);
  if (played_ < length_) return;
  playing_.clear();
  // An action may play the next clip or change the actions; the end runs the actions it had.
  auto actions = onClipEnd;
  for (auto& action : actions) action();
}

}  // namespace ui
