#pragma once

#include <cstdint>

#include "platform/engine/input_recorder.h"

class Gameplay_Script_Handler;
namespace adsdk {
class SimulatedAdNetwork;
}
namespace engine {
class Engine;
}

namespace app {

// What the window does to the game besides its input and interface actions, reported to the engine's
// InputRecorder when the game is recorded, and done again by a replay.

// The window goes to the background (minimised, behind another) or comes back: the game is paused or
// resumed once; a mission in play opens its pause dialog.
void SendToBackground(engine::Engine& engine, bool background);
// The mission controller of `engine`'s scene, or nullptr outside a mission.
Gameplay_Script_Handler* MissionOf(engine::Engine& engine);
// The mission in play, if any, opens its pause dialog (the window went away, the pad was unplugged).
void PauseMissionInPlay(engine::Engine& engine);
// The player's answer on the full-screen ad's overlay: watched to the end, or closed early.
bool AnswerShownAd(engine::Engine& engine, adsdk::SimulatedAdNetwork& network, bool watched);
// The player taps a displayed banner.
bool TapBanner(engine::Engine& engine, adsdk::SimulatedAdNetwork& network, std::uint64_t ad_id);

// F11: the game's full-screen setting flips (the window follows it).
void ToggleFullScreenSetting(engine::Engine& engine);

// Does a recorded event again: an interface action, an ad answer, a move to the background. False when the
// event cannot be done now (its control is not there, no ad is showing): the replay has gone another way.
bool DoAgain(engine::Engine& engine, adsdk::SimulatedAdNetwork& network, const engine::InputEvent& event);

}  // namespace app
