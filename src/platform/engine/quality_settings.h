#pragma once

namespace engine {

// Rendering quality the game can switch: a level (0 lowest ... 5 highest), vertical sync (0 off, 1 every
// frame) and the anti-aliasing setting. The desktop frontend reads them when it draws.
struct QualitySettings {
  int level = 3;
  int vSyncCount = 1;
  int antiAliasing = 0;
  bool fullScreen = false;  // the window fills the screen (desktop)
  // How many times the level was applied with its expensive changes (texture reloads and the like).
  int expensiveChanges = 0;

  void SetQualityLevel(int new_level, bool apply_expensive_changes) {
    level = new_level;
    if (apply_expensive_changes) ++expensiveChanges;
  }
};

}  // namespace engine
