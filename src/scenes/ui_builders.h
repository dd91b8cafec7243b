#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/color.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

// Small makers of interface objects for the scene builders. Each creates a child of `parent` with a rect
// (filling the parent until the caller places it) and the widget, and returns the widget.
namespace scene_ui {

inline constexpr ui::Color kBackdrop{0.05f, 0.06f, 0.09f, 1.0f};
// Screens and dialogs are opaque: nothing of what lies under them shows through.
inline constexpr ui::Color kPanel{0.1f, 0.12f, 0.16f, 1.0f};
inline constexpr ui::Color kDialog{0.16f, 0.18f, 0.24f, 1.0f};
inline constexpr ui::Color kTitleBand{0.09f, 0.1f, 0.14f, 1.0f};
// The Halloween campaign's screens.
inline constexpr ui::Color kHalloweenPanel{0.16f, 0.08f, 0.12f, 1.0f};
inline constexpr ui::Color kGold{1.0f, 0.82f, 0.2f, 1.0f};
inline constexpr ui::Color kMuted{0.7f, 0.72f, 0.78f, 1.0f};

// The band across the top of a dialog that holds its title.
inline constexpr float kTitleBandHeight = 64;

// Where the dialogs over the main menu's panel sit: below its title, above its bottom row of buttons, and
// as wide as its two play buttons, so that a dialog covers them whole and cuts none of the panel's controls.
inline constexpr ui::Rect kMenuDialogArea{240, 168, 800, 424};

// The rect of an interface object made by these helpers.
ui::RectTransform& Layout(engine::GameObject& object);
template <class W>
ui::RectTransform& Layout(W& widget) {
  return Layout(widget.gameObject());
}

// An object with a rect and no widget of its own (a group of widgets).
engine::GameObject& MakeGroup(engine::GameObject& parent, std::string name);
ui::Panel& MakePanel(engine::GameObject& parent, std::string name, ui::Color color = kPanel);
// The coin balance box at the top right of a screen: a coin and the balance text named `textName`.
ui::Text& MakeCoinCounter(engine::GameObject& parent, std::string textName);
// A dialog box: a modal panel, so nothing under it can be pressed while it is shown.
ui::Panel& MakeDialog(engine::GameObject& parent, std::string name);
// The box under the amount line of a coin burst (its text child at 0, 84, 160 x 36), so that the line stands
// in a frame of its own over whatever lies under it.
ui::Panel& MakeAmountBox(engine::GameObject& burst);
// The title of `dialog`, on a band across its top kTitleBandHeight high.
ui::Text& MakeDialogTitle(engine::GameObject& dialog, std::string name, std::string title);
// Places a dialog over the main menu's panel: `height` high, in the middle of kMenuDialogArea.
ui::RectTransform& PlaceMenuDialog(engine::GameObject& dialog, float height);
ui::Text& MakeText(engine::GameObject& parent, std::string name, std::string text, float fontSize = 24,
                   ui::Color color = ui::kWhite);
ui::Image& MakeImage(engine::GameObject& parent, std::string name, ui::Sprite sprite);
ui::Button& MakeButton(engine::GameObject& parent, std::string name, std::string label,
                       std::function<void()> action);
ui::Slider& MakeSlider(engine::GameObject& parent, std::string name, std::function<void(float)> action);

// A button action that calls `op(args...)` on `target` while it is alive.
template <class T, class... Params, class... Args>
std::function<void()> Call(T& target, void (T::*op)(Params...), Args... args) {
  engine::Ref<T> ref(&target);
  return [ref, op, args...] {
    if (ref) (ref.get()->*op)(args...);
  };
}

// Several actions run in order by one click.
inline std::function<void()> Then(std::function<void()> first, std::function<void()> second) {
  return [first = std::move(first), second = std::move(second)] {
    first();
    second();
  };
}

}  // namespace scene_ui
