#pragma once

namespace engine {
class Engine;
}

// Registers the game's scenes by build index: 0 "Splash" (where the game starts), 1 "MainMenu", 2 "GamePlay"
// and 3 "GamePlay Halloween".
void RegisterGameScenes(engine::Engine& engine);

// The kit's test arena under the name "Arena" (build index 100): a development scene, not a level.
void RegisterArenaScene(engine::Engine& engine);
inline constexpr int kArenaSceneIndex = 100;
