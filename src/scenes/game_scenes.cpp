/*
 * Hands the engine its scene builders, each as a function under a build index and a name, without
 * calling one here. The arena has a separate call, so registering the game's scenes leaves it out.
 */
#include "scenes/game_scenes.h"

#include "platform/engine/engine.h"
#include "scenes/levels/test_arena.h"
#include "scenes/main_menu_scene.h"
#include "scenes/mission_scene.h"
#include "scenes/splash_scene.h"

void RegisterGameScenes(engine::Engine& engine) {
  engine.scenes().Register(0, "Splash", BuildSplashScene);
  engine.scenes().Register(1, "MainMenu", BuildMainMenuScene);
  engine.scenes().Register(2, "GamePlay", BuildGamePlayScene);
  engine.scenes().Register(3, "GamePlay Halloween", BuildGamePlayHalloweenScene);
}

void RegisterArenaScene(engine::Engine& engine) {
  engine.scenes().Register(kArenaSceneIndex, "Arena", scenes::BuildArenaScene);
}
