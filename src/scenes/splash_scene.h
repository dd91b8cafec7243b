#pragma once

namespace engine {
class Engine;
}

// Builds the "Splash" scene, the first of the app: the brand video, then the main menu.
void BuildSplashScene(engine::Engine& engine);
