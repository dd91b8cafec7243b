#pragma once

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"

namespace desktop_testing {

// One screen with a control of each kind, placed on the canvas:
//   play (100,100 200x60)        a button with a text over it
//   shop (400,100 200x60)        a button with an icon inside it
//   bar  (700,100 200x60)        a picture with no control
//   ghost                        a clear panel over the whole screen (catches nothing)
//   volume (700,300 300x30)      a slider
//   levels (100,500 300x100)     a horizontal scroll list of five 100-wide buttons level[0] ... level[4]
//   dialog (50,50 600x300)       a dialog panel over play and shop, hidden at first, with ok (350,250 100x40)
struct SmallScreen {
  engine::GameObject* dialog = nullptr;
  ui::Slider* volume = nullptr;
  ui::ScrollList* levels = nullptr;
  ui::Button* play = nullptr;
  std::vector<std::string>* clicks = nullptr;
  std::vector<float>* slides = nullptr;

  static ui::RectTransform& Box(engine::GameObject& o, float x, float y, float w, float h) {
    return o.AddComponent<ui::RectTransform>().Place(x, y, w, h);
  }

  ui::Button& AddButton(engine::GameObject& parent, engine::Engine& e, const std::string& name, float x,
                        float y, float w, float h) {
    auto& o = e.CreateObject(name, &parent);
    Box(o, x, y, w, h);
    auto& b = o.AddComponent<ui::Button>();
    b.label = name;
    b.AddListener([this, name] {
      if (clicks) clicks->push_back(name);
    });
    return b;
  }

  void Build(engine::Engine& e) {
    auto& root = e.CreateObject("screen");
    root.AddComponent<ui::RectTransform>().Stretch();
    play = &AddButton(root, e, "play", 100, 100, 200, 60);
    auto& caption = e.CreateObject("caption", &root);
    Box(caption, 100, 100, 200, 60);
    caption.AddComponent<ui::Text>().text = "Over the button";
    auto& shop = AddButton(root, e, "shop", 400, 100, 200, 60);
    auto& icon = e.CreateObject("icon", &shop.gameObject());
    Box(icon, 0, 0, 60, 60);
    icon.AddComponent<ui::Image>().sprite = {"coinIcon", {60, 60}};
    auto& bar = e.CreateObject("bar", &root);
    Box(bar, 700, 100, 200, 60);
    bar.AddComponent<ui::Image>().sprite = {"energy_bar", {200, 60}};
    auto& slider = e.CreateObject("volume", &root);
    Box(slider, 700, 300, 300, 30);
    volume = &slider.AddComponent<ui::Slider>();
    volume->SetValueWithoutNotify(0.5f);
    volume->AddListener([this](float v) {
      if (slides) slides->push_back(v);
    });
    auto& list_object = e.CreateObject("levels", &root);
    Box(list_object, 100, 500, 300, 100);
    levels = &list_object.AddComponent<ui::ScrollList>();
    auto& content = e.CreateObject("content", &list_object);
    content.AddComponent<ui::RectTransform>().Stretch();
    levels->content = &content;
    for (int i = 0; i < 5; ++i)
      AddButton(content, e, "level[" + std::to_string(i) + "]", 100.0f * static_cast<float>(i), 0, 100, 100);
    auto& ghost = e.CreateObject("ghost", &root);
    ghost.AddComponent<ui::RectTransform>().Stretch();
    ghost.AddComponent<ui::Panel>().color = ui::kClear;
    dialog = &e.CreateObject("dialog", &root);
    Box(*dialog, 50, 50, 600, 300);
    dialog->AddComponent<ui::Panel>();
    AddButton(*dialog, e, "ok", 350, 250, 100, 40);
    dialog->SetActive(false);
  }
};

}  // namespace desktop_testing
