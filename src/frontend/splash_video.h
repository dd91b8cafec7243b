#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine.h"

// The first scene: plays one brand video (the first flag set, in declaration order) and opens the main menu.
class SplashVideo : public engine::Behaviour {
 public:
  bool corvaneSplash = false;
  bool nimboSplash = false;
  bool pellowSplash = false;
  bool druskSplash = false;
  bool ombraSplash = false;
  // Longest real time the menu waits for the analytics service to answer its start-up check, so that the
  // menu's first-open event is not dropped for arriving a frame too early.
  double analyticsWaitSeconds = 3.0;

  void Start() override;

  // The video the flags choose, or nullptr when none is set.
  const char* ChosenVideo() const;

 private:
  engine::Routine OpenMainMenu();
};
