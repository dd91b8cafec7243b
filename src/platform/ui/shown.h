#pragma once

#include <string>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

namespace ui {

// Shows or hides the object a scene reference names, when it is still there.
inline void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Shows or hides the object of a widget a scene reference names, when it is still there.
template <class W>
void SetShown(const engine::Ref<W>& widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

// Sets a text a scene reference names, when it is still there.
inline void SetText(const engine::Ref<Text>& text, std::string value) {
  if (text) text->text = std::move(value);
}

}  // namespace ui
