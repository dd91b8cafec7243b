/*
 * Compares selectedLevel_Prefs with 1 on waking and, on a match, shows the LandingChars entry that
 * SelectedCharacter picks; an empty list shows nothing.
 */
#include "level/cut_scene_character_handler.h"

#include "level/selected_character.h"
#include "mission/gameplay_script_handler.h"
#include "platform/ui/shown.h"

void CutSceneCharacterHandler::Awake() {
  if (Gameplay_Script_Handler::gsh && Gameplay_Script_Handler::gsh->selectedLevel_Prefs == kLevel)
    LandingCharOn();
}

void CutSceneCharacterHandler::LandingCharOn() {
  if (LandingChars.empty()) return;
  ui::SetShown(LandingChars[SelectedCharacter(engine(), LandingChars.size(), "CutSceneCharacterHandler")],
               true);
}
