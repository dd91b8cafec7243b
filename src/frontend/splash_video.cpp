#include "frontend/splash_video.h"

#include "ads/fb_analytics.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"

namespace {

// True once the analytics object has its check's answer (or there is no analytics object to wait for).
bool AnalyticsAnswered() {
  if (!FbAnalytics::Instance) return true;
  return FbAnalytics::Instance->ready() ||
         FbAnalytics::Instance->dependencyStatus != analytics::DependencyStatus::UnavailableOther;
}

}  // namespace

const char* SplashVideo::ChosenVideo() const {
  if (corvaneSplash) return "Corvane.mp4";
  if (nimboSplash) return "Nimbo.mp4";
  if (pellowSplash) return "Pellow.mp4";
  if (druskSplash) return "Drusk.mp4";
  if (ombraSplash) return "Ombra.mp4";
  return nullptr;
}

void SplashVideo::Start() {
  // The call returns when the video has ended or the player has cancelled it with a touch.
  if (const char* video = ChosenVideo()) engine().device().video->PlayFullScreen(video, "#000000", true);
  StartCoroutine(OpenMainMenu());
}

engine::Routine SplashVideo::OpenMainMenu() {
  const double started = engine().time().realtimeSinceStartup;
  co_await engine::WaitUntil([this, started] {
    return AnalyticsAnswered() || engine().time().realtimeSinceStartup - started >= analyticsWaitSeconds;
  });
  engine().LoadScene("MainMenu");
}
