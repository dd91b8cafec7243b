#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

// The pickup counter on the screen: its animation, and the fill image on its first child's first child.
void PlayCounterAnimation(const engine::Ref<engine::GameObject>& counter);
void SetCounterFill(const engine::Ref<engine::GameObject>& counter, float fill);
