#include <cstddef>

#include "level/skeleton_image_handler.h"
#include "mission/gameplay_script_handler.h"
#include "scenes/mission_build.h"
#include "scenes/mission_ui.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using G = Gameplay_Script_Handler;

namespace {

constexpr const char* kBriefingTitle = "MISSION BRIEFING";
constexpr const char* kControlsHint = "W A S D move - mouse looks - click fires - R reloads - G throws";
// The briefing picture's natural size; the controller sizes the image to it.
constexpr float kPictureWidth = 360, kPictureHeight = 200;

// The Halloween briefing's skeleton: one bone per level, from the feet up, in level order; the skull comes
// last and its eyes light up once the skeleton is whole. Rects are inside the picture's frame.
struct SkeletonBone {
  const char* name;
  float x, y, w, h;
};
constexpr SkeletonBone kSkeletonBones[] = {
    {"leftLeg", 50, 144, 18, 62},  {"rightLeg", 92, 144, 18, 62}, {"pelvis", 48, 126, 64, 20},
    {"spine", 74, 64, 12, 64},     {"ribs", 48, 66, 64, 46},      {"leftArm", 24, 64, 18, 70},
    {"rightArm", 118, 64, 18, 70}, {"neck", 74, 48, 12, 18},      {"jaw", 62, 38, 36, 12},
    {"skull", 56, 4, 48, 36},
};
constexpr ui::Color kBoneColour{0.93f, 0.91f, 0.84f, 1.0f};
constexpr ui::Color kSkeletonFrame{0.08f, 0.03f, 0.11f, 1.0f};

// The briefing texts and pictures of every level, by level number - 1.
void FillBriefings(MissionBuild& b) {
  for (std::size_t level = 1; level < b.levels.size(); ++level) {
    const scenes::MissionLevelTable& table = b.levels[level];
    b.controller.objectiveTexts.push_back(table.objective);
    b.controller.objectiveTextsPart2.push_back(table.objective2);
    b.controller.ImagePart2.push_back({table.picture, {kPictureWidth, kPictureHeight}});
  }
}

// The skeleton picture right of the briefing picture: the bones of the levels reached so far, the newest
// one glowing.
void BuildSkeletonPicture(engine::GameObject& dialog, const mission_ui::Theme& theme) {
  auto& frame = scene_ui::MakePanel(dialog, "SkeletonImage", kSkeletonFrame);
  Layout(frame).Place(585, 180, 160, 210);
  auto& handler = frame.gameObject().AddComponent<SkeletonImageHandler>();
  for (const SkeletonBone& bone : kSkeletonBones) {
    // No sprite: a bone is drawn as its colour over its rect.
    auto& part = scene_ui::MakeImage(frame.gameObject(), bone.name, {});
    part.color = kBoneColour;
    Layout(part).Place(bone.x, bone.y, bone.w, bone.h);
    part.gameObject().AddComponent<ui::Animation>().clips = {"bone_glow"};
    part.gameObject().SetActive(false);
    handler.SkeletonParts.emplace_back(&part.gameObject());
  }
  // The first child of the last bone: the skull's eyes, lit by their own clip on the last level.
  engine::GameObject& skull = *handler.SkeletonParts.back();
  auto& eyes = scene_ui::MakeImage(skull, "skullEyes", {});
  eyes.color = theme.accent;
  Layout(eyes).Place(10, 12, 28, 10);
  eyes.gameObject().AddComponent<ui::Animation>().clips = {"eyes_glow"};
}

// The briefing dialog: the level's two texts around its picture, and OK, which starts the play.
void BuildBriefingDialog(MissionBuild& b, const mission_ui::Theme& theme) {
  auto& dialog = mission_ui::MakeMissionDialog(b.canvas, "objective_dailoug", theme, 760, 560);
  b.controller.objective_dailoug = &dialog;
  Layout(scene_ui::MakeText(dialog, "briefingTitle", kBriefingTitle, 36, theme.accent)).Place(0, 20, 760, 50);
  auto& first = scene_ui::MakeText(dialog, "objectives", "", 24);
  Layout(first).Place(30, 80, 700, 90);
  b.controller.objectives = &first;
  auto& picture = scene_ui::MakeImage(dialog, "imageobj2", {});
  Layout(picture).Place(200, 180, kPictureWidth, kPictureHeight);
  b.controller.imageobj2 = &picture;
  auto& second = scene_ui::MakeText(dialog, "objectivesPart2", "", 24, scene_ui::kMuted);
  Layout(second).Place(30, 395, 700, 70);
  b.controller.objectivesPart2 = &second;
  Layout(scene_ui::MakeButton(dialog, "Ok_dailoug_pressed", "OK", Call(b.controller, &G::Ok_dailoug_pressed)))
      .Place(280, 480, 200, 60);
  if (b.halloween) BuildSkeletonPicture(dialog, theme);
}

// The task note the level content writes into and shows during play. Its first child is the text; its
// second holds the task icons, each hidden until the content shows the one it needs (index 3 is the base
// under attack).
void BuildLevelTask(MissionBuild& b, const mission_ui::Theme& theme) {
  auto& note = scene_ui::MakePanel(b.canvas, "LevelTaskDialogue", theme.dialog).gameObject();
  Layout(note).Place(380, 250, 520, 96);
  note.SetActive(false);
  b.controller.LevelTaskDialogue = &note;
  Layout(scene_ui::MakeText(note, "levelTaskText", "", 22)).Place(68, 8, 380, 80);
  auto& icons = scene_ui::MakeGroup(note, "taskIcons");
  Layout(icons).Place(12, 24, 48, 48);
  for (const char* icon : {"targetsIcon", "boneIcon", "propsIcon", "baseIcon"})
    scene_ui::MakeImage(icons, icon, {icon, {48, 48}}).gameObject().SetActive(false);
  Layout(scene_ui::MakeButton(note, "closeLevelTask", "X", mission_ui::HideOnClick(note)))
      .Place(456, 22, 52, 52);
}

// Level 1's overlays: the controls hint shown with the play controls, and the range overlay with the
// practice task and its target count (the practice range fills them).
void BuildTutorial(MissionBuild& b, const mission_ui::Theme& theme) {
  auto& hint = scene_ui::MakeText(b.canvas, "tutorial", kControlsHint, 20, theme.accent);
  // Right of the task panel of the range, which stands at the left below the map.
  Layout(hint).Place(340, 250, 620, 34);
  hint.gameObject().SetActive(false);
  b.controller.tutorial = &hint.gameObject();

  auto& range = scene_ui::MakeGroup(b.canvas, "tutorialCanvas");
  range.SetActive(false);
  b.controller.tutorialCanvas = &range;

  // The content writes the practice task into the first text inside the dialog.
  auto& task = scene_ui::MakePanel(range, "TutorialTaskDialogue", theme.dialog).gameObject();
  Layout(task).Place(20, 250, 300, 140);
  task.SetActive(false);
  b.controller.TutorialTaskDialogue = &task;
  Layout(scene_ui::MakeText(task, "tutorialTaskText", "", 20)).Place(10, 8, 280, 50);
  auto& count = scene_ui::MakeText(task, "tutorialCountText", "Targets 0/3", 22, theme.accent);
  Layout(count).Place(10, 60, 280, 34);
  b.controller.tutorialCountText = &count;
  auto& frame = scene_ui::MakeImage(task, "tutorialBar", {"counter_bar_frame", {280, 22}});
  Layout(frame).Place(10, 102, 280, 22);
  auto& fill = scene_ui::MakeImage(frame.gameObject(), "fillerImageTutorial", {"counter_bar", {280, 22}});
  fill.color = theme.accent;
  fill.fillAmount = 0;
  b.controller.fillerImageTutorial = &fill;
}

}  // namespace

void BuildMissionBriefing(MissionBuild& b) {
  const mission_ui::Theme& theme = mission_ui::ThemeOf(b.halloween);
  FillBriefings(b);
  BuildLevelTask(b, theme);
  BuildTutorial(b, theme);
  BuildBriefingDialog(b, theme);
}
