/*
 * Builds named interface objects as children of a given parent and hands back a reference to the
 * widget, so callers can go on setting it up. Every maker goes through MakeGroup, directly or by
 * way of MakePanel, which gives the child a rect stretched over its parent. The composite makers
 * then narrow that rect through Layout.
 */
#include "scenes/ui_builders.h"

namespace scene_ui {

// Objects from MakeGroup already have a rect, so this finds it; another object gets a new one,
// which is not stretched here.
ui::RectTransform& Layout(engine::GameObject& object) {
  auto* rect = object.GetComponent<ui::RectTransform>();
  return rect ? *rect : object.AddComponent<ui::RectTransform>();
}

engine::GameObject& MakeGroup(engine::GameObject& parent, std::string name) {
  auto& object = parent.CreateChild(std::move(name));
  object.AddComponent<ui::RectTransform>().Stretch();
  return object;
}

ui::Text& MakeCoinCounter(engine::GameObject& parent, std::string textName) {
  auto& counter = MakePanel(parent, "coinCounter", kDialog);
  Layout(counter).Place(1040, 20, 220, 56);
  Layout(MakeImage(counter.gameObject(), "coinIcon", {"coin", {40, 40}})).Place(10, 8, 40, 40);
  auto& coins = MakeText(counter.gameObject(), std::move(textName), "0", 30, kGold);
  // Right-aligned, so a longer balance grows to the left, away from the box's edge.
  coins.align = ui::TextAlign::Right;
  Layout(coins).Place(60, 8, 148, 40);
  return coins;
}

ui::Panel& MakeDialog(engine::GameObject& parent, std::string name) {
  ui::Panel& panel = MakePanel(parent, std::move(name), kDialog);
  panel.modal = true;
  return panel;
}

ui::Panel& MakeAmountBox(engine::GameObject& burst) {
  ui::Panel& box = MakePanel(burst, "amountBox", kDialog);
  // Inset 16 from each side of the 160 wide line: 16 + 128 + 16.
  Layout(box).Place(16, 84, 128, 36);
  return box;
}

ui::Text& MakeDialogTitle(engine::GameObject& dialog, std::string name, std::string title) {
  // The name is copied here because the text below still needs it; only that last use may move it.
  ui::Panel& band = MakePanel(dialog, name + "Band", kTitleBand);
  ui::RectTransform& rect = Layout(band);
  // Both anchors lie on the top edge, so the band follows the dialog's width while its height
  // stays fixed.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.offsetMin = {0, 0};
  rect.offsetMax = {0, kTitleBandHeight};
  return MakeText(band.gameObject(), std::move(name), std::move(title), 40, kGold);
}

ui::RectTransform& PlaceMenuDialog(engine::GameObject& dialog, float height) {
  const ui::Rect& area = kMenuDialogArea;
  // A height of 300 gives y = 168 + (424 - 300) / 2 = 230; one above 424 would stick out of the
  // area at both ends.
  return Layout(dialog).Place(area.x, area.y + (area.h - height) / 2, area.w, height);
}

ui::Panel& MakePanel(engine::GameObject& parent, std::string name, ui::Color color) {
  auto& panel = MakeGroup(parent, std::move(name)).AddComponent<ui::Panel>();
  panel.color = color;
  return panel;
}

ui::Text& MakeText(engine::GameObject& parent, std::string name, std::string text, float fontSize,
                   ui::Color color) {
  auto& widget = MakeGroup(parent, std::move(name)).AddComponent<ui::Text>();
  widget.text = std::move(text);
  widget.fontSize = fontSize;
  widget.color = color;
  return widget;
}

ui::Image& MakeImage(engine::GameObject& parent, std::string name, ui::Sprite sprite) {
  auto& image = MakeGroup(parent, std::move(name)).AddComponent<ui::Image>();
  image.sprite = std::move(sprite);
  return image;
}

ui::Button& MakeButton(engine::GameObject& parent, std::string name, std::string label,
                       std::function<void()> action) {
  auto& button = MakeGroup(parent, std::move(name)).AddComponent<ui::Button>();
  button.label = std::move(label);
  // An empty action is not registered, since calling an empty std::function throws.
  if (action) button.AddListener(std::move(action));
  return button;
}

ui::Slider& MakeSlider(engine::GameObject& parent, std::string name, std::function<void(float)> action) {
  auto& slider = MakeGroup(parent, std::move(name)).AddComponent<ui::Slider>();
  if (action) slider.AddListener(std::move(action));
  return slider;
}

}  // namespace scene_ui
