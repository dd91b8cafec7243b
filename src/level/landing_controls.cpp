/*
 * Keeps the controls group in step with the mission state: set on enabling, compared each frame,
 * and hidden on disabling, since the group would not vanish with the landing by itself.
 */
#include "level/landing_controls.h"

#include "mission/gameplay_script_handler.h"
#include "platform/ui/shown.h"

bool LandingControls::MissionWantsThem() {
  const Gameplay_Script_Handler* mission = Gameplay_Script_Handler::gsh.get();
  // Without a mission controller there is no state that could hide the controls, so they show.
  if (!mission) return true;
  const MissionState state = mission->state();
  return state != MissionState::Paused && state != MissionState::Ending && state != MissionState::Ended;
}

void LandingControls::OnEnable() {
  ui::SetShown(controls, MissionWantsThem());
}

void LandingControls::Update() {
  const bool wanted = MissionWantsThem();
  if (controls && controls->activeSelf() != wanted) controls->SetActive(wanted);
}

void LandingControls::OnDisable() {
  ui::SetShown(controls, false);
}
