#pragma once

#include <string_view>

// Where a mission is. The controller keeps exactly one; it decides the time scale and whether the play
// controls and the player's input are live.
enum class MissionState {
  Loading,   // the loading screen of the first two seconds
  Cutscene,  // the level's opening cutscene or landing
  Briefing,  // the objective dialog waits for its OK
  Playing,
  Paused,
  Ending,  // an outcome is decided; its dialog follows
  Ended,   // the complete or fail dialog is open
};

enum class MissionOutcome { None, Complete, Failed };

constexpr std::string_view NameOf(MissionState state) {
  switch (state) {
    case MissionState::Loading:
      return "Loading";
    case MissionState::Cutscene:
      return "Cutscene";
    case MissionState::Briefing:
      return "Briefing";
    case MissionState::Playing:
      return "Playing";
    case MissionState::Paused:
      return "Paused";
    case MissionState::Ending:
      return "Ending";
    case MissionState::Ended:
      return "Ended";
  }
  return "?";
}
