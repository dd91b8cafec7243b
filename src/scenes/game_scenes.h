#pragma once

namespace engine {
class Engine;
}

// Registers the game's scenes by build index: 0 "Splash" (where the game starts), 1 "MainMenu".
void RegisterGameScenes(engine::Engine& engine);
