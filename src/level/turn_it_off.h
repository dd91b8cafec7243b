#pragma once

#include "platform/engine/component.h"

// A marker designers put on an object; it holds nothing and does nothing.
class turnItOff : public engine::Behaviour {};
