#pragma once

// The window draws and routes the pointer through the interface's screen layout.
#include "platform/ui/screen_layout.h"

namespace app::desktop {

using ui::Intersect;
using ui::LaidOutWidget;
using ui::PointerTarget;
using ui::ScreenLayout;
using ui::ScrollBy;

}  // namespace app::desktop
