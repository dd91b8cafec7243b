#pragma once

namespace engine {
class Engine;
}

// Builds the "MainMenu" scene: the menu canvas with its controller, and the sound manager.
void BuildMainMenuScene(engine::Engine& engine);
