/*
 * Formats the engine force with one decimal into the text beside it, for example 12.34 as "ENGINE
 * 12.3".
 */
#include "level/engine_force_readout.h"

#include <cstdio>

#include "level/helicopter_controller.h"
#include "platform/ui/widgets.h"

void EngineForceReadout::Update() {
  auto* text = GetComponent<ui::Text>();
  if (!text || !helicopter) return;
  char line[32];
  std::snprintf(line, sizeof line, "ENGINE %.1f", static_cast<double>(helicopter->EngineForce()));
  text->text = line;
}
