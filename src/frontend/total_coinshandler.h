#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

// A coin-balance label that shows the balance afresh each time it is shown.
class TotalCoinshandler : public engine::Behaviour {
 public:
  int totalCoins = 0;
  engine::Ref<ui::Text> totalCoinsText;

  void OnEnable() override { Refresh(); }
  // Shows the balance now (screens that pay coins while the label is up call it).
  void Refresh();
};
