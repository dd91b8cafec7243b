#pragma once

#include <string>

#include "app/desktop/desktop_window.h"

namespace app::desktop {

// Writes the shot as an 8-bit RGBA PNG. False with the reason in `error` when it cannot be written.
bool WritePng(const std::string& path, const Screenshot& shot, std::string& error);

}  // namespace app::desktop
