/*
 * Pairs each live action of the window or an ad with the call that repeats it. The public
 * functions note an InputEvent under a verb when the engine has a recorder, and DoAgain maps the
 * same verbs back to the same effects without noting them itself. Pauses and background moves go
 * through shared helpers on both routes, so a new verb needs a branch in DoAgain too; one without
 * it is handed to ui::PostRecorded.
 */
#include "app/replay/frontend_events.h"

#include "mission/gameplay_script_handler.h"
#include "platform/adsdk/simulated_ad_network.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_action.h"

namespace app {
namespace {

void Note(engine::Engine& engine, engine::InputEvent event) {
  if (engine::InputRecorder* recorder = engine.inputRecorder()) recorder->Record(event);
}

bool PauseMission(engine::Engine& engine) {
  Gameplay_Script_Handler* mission = MissionOf(engine);
  // The controller keeps a pause, an end or its dialog as they are.
  if (mission) mission->pause_game_play();
  return mission != nullptr;
}

void Background(engine::Engine& engine, bool background) {
  engine.ApplicationPause(background);
  if (background) PauseMission(engine);
}

}  // namespace

void SendToBackground(engine::Engine& engine, bool background) {
  // Just the move is noted, not the mission pause that comes with it: Background repeats that
  // pause on replay.
  Note(engine, {background ? "background" : "foreground", "", {}, 0});
  Background(engine, background);
}

Gameplay_Script_Handler* MissionOf(engine::Engine& engine) {
  Gameplay_Script_Handler* mission = Gameplay_Script_Handler::gsh.get();
  // The handler is one global, so one that belongs to another engine counts as no mission here.
  return mission && &mission->engine() == &engine ? mission : nullptr;
}

void PauseMissionInPlay(engine::Engine& engine) {
  if (!MissionOf(engine)) return;
  Note(engine, {"pause_mission", "", {}, 0});
  PauseMission(engine);
}

bool AnswerShownAd(engine::Engine& engine, adsdk::SimulatedAdNetwork& network, bool watched) {
  const bool answered = watched ? network.AnswerWatch() : network.AnswerClose();
  // Noted only if the network took the answer, so a refused one leaves no event for a replay to
  // fail on.
  if (answered) Note(engine, {watched ? "ad_watch" : "ad_close", "", {}, 0});
  return answered;
}

bool TapBanner(engine::Engine& engine, adsdk::SimulatedAdNetwork& network, std::uint64_t ad_id) {
  const bool tapped = network.ClickBanner(ad_id);
  if (tapped) Note(engine, {"ad_banner", "", {}, ad_id});
  return tapped;
}

void ToggleFullScreenSetting(engine::Engine& engine) {
  Note(engine, {"fullscreen", "", {}, 0});
  engine.quality().fullScreen = !engine.quality().fullScreen;
}

bool DoAgain(engine::Engine& engine, adsdk::SimulatedAdNetwork& network, const engine::InputEvent& e) {
  if (e.verb == "fullscreen") {
    engine.quality().fullScreen = !engine.quality().fullScreen;
    return true;
  }
  if (e.verb == "background" || e.verb == "foreground") {
    Background(engine, e.verb == "background");
    return true;
  }
  if (e.verb == "pause_mission") return PauseMission(engine);
  if (e.verb == "ad_watch") return network.AnswerWatch();
  if (e.verb == "ad_close") return network.AnswerClose();
  if (e.verb == "ad_banner") return network.ClickBanner(e.id);
  return ui::PostRecorded(engine, e);
}

}  // namespace app
