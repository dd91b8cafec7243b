#include "scenes/splash_scene.h"

#include "ads/ads_objects.h"
#include "frontend/splash_video.h"
#include "platform/engine/engine.h"
#include "scenes/ui_builders.h"

// The splash also brings the ad manager and the analytics wrapper, which survive every later scene load.
void BuildSplashScene(engine::Engine& engine) {
  AddAdManagerObjects(engine);

  auto& canvas = engine.CreateObject("Splash");
  canvas.AddComponent<ui::RectTransform>().Stretch();
  canvas.AddComponent<ui::Panel>().color = ui::kBlack;
  canvas.AddComponent<SplashVideo>().nimboSplash = true;
}
