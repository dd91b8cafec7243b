#pragma once

#include <vector>

#include "mission/gameplay_script_handler.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "scenes/mission_level_table.h"

// What the builders of a mission scene share while they build: the canvas the interface hangs under, the
// controller whose fields they fill, and the campaign's level tables (by level number, entry 0 empty).
struct MissionBuild {
  engine::Engine& engine;
  engine::GameObject& canvas;
  Gameplay_Script_Handler& controller;
  const std::vector<scenes::MissionLevelTable>& levels;
  bool halloween = false;
};

// The interface of a mission, each part in its own file, built over the level in this order.
// The play controls gp_1 .. gp_3, the kill bar and pickup counter, minimap, crosshair, toast, energy bar.
void BuildMissionHud(MissionBuild& b);
// The items' notices: the health pickup's "WarningTextBox".
void BuildMissionItemHud(MissionBuild& b);
// The briefing, the task dialogs and the tutorial overlays.
void BuildMissionBriefing(MissionBuild& b);
// The pause dialog and the go-home-for-energy dialog.
void BuildMissionPause(MissionBuild& b);
// The revive panel (under the pause dialog) and the headshot notice.
void BuildMissionRevive(MissionBuild& b);
// The complete, fail and rate dialogs.
void BuildMissionEndDialogs(MissionBuild& b);
// The loading screen, over everything.
void BuildMissionLoadingScreen(MissionBuild& b);
