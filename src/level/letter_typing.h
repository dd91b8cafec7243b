#pragma once

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/ui/widgets.h"

// Typewriter text: a second after it is enabled (or asked to print), types a string into MyText one
// character every 0.08 s of game time, then shows Ok. A skip finishes the string at once. The text is
// cleared before each typing starts, so enabling the object again never doubles the story, and a new start
// replaces a typing still running.
class LetterTyping : public engine::Behaviour {
 public:
  engine::Ref<ui::Text> MyText;
  // Typed when the component is enabled.
  std::string GameStoryString;
  // Shown when typing ends.
  engine::Ref<engine::GameObject> Ok;
  // A request to finish the typing at once.
  bool skip = false;

  void OnEnable() override;
  void OnDisable() override;
  void startPrinting(std::string str);
  void skipIt();
  engine::Routine StartTextAnimation(std::string str);

 private:
  void Begin(std::string str);
  engine::RoutineHandle typing_;
};
