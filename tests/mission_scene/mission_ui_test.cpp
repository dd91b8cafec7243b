#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mission/gameplay_script_handler.h"
#include "mission/mission_level.h"
#include "platform/shooter/first_person_player.h"
#include "platform/shooter/player_input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "scenes/mission_build.h"
#include "support/test_world.h"

namespace {

using G = Gameplay_Script_Handler;
using engine::GameObject;

// Level tables with nothing but their briefings: entry 0 empty, as in the campaigns.
std::vector<scenes::MissionLevelTable> FakeLevels(int count) {
  std::vector<scenes::MissionLevelTable> levels(static_cast<std::size_t>(count) + 1);
  for (int i = 1; i <= count; ++i) {
    auto& level = levels[static_cast<std::size_t>(i)];
    level.objective = "Clear checkpoint " + std::to_string(i);
    level.objective2 = "Hold it until the convoy passes " + std::to_string(i);
    level.picture = "briefing_" + std::to_string(i);
  }
  return levels;
}

// The mission interface built on an inactive canvas, so that the controller on it never wakes.
struct MissionUi {
  explicit MissionUi(bool halloween, int levelCount = 3)
      : levels(FakeLevels(levelCount)),
        canvas(MakeCanvas(w.engine)),
        controller(canvas.AddComponent<G>()),
        build{w.engine, canvas, controller, levels, halloween} {
    BuildMissionHud(build);
    BuildMissionBriefing(build);
    BuildMissionPause(build);
    BuildMissionEndDialogs(build);
    BuildMissionLoadingScreen(build);
  }

  static GameObject& MakeCanvas(engine::Engine& engine) {
    auto& canvas = engine.CreateObject("Canvas");
    canvas.SetActive(false);
    canvas.AddComponent<ui::RectTransform>().Stretch();
    return canvas;
  }

  // Every object under the canvas, hidden ones included, depth first.
  std::vector<GameObject*> All() const {
    std::vector<GameObject*> found;
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
      for (const auto& child : o.children()) {
        found.push_back(child.get());
        walk(*child);
      }
    };
    walk(canvas);
    return found;
  }
  GameObject* Named(const std::string& name) const {
    for (GameObject* o : All())
      if (o->name() == name) return o;
    return nullptr;
  }

  testing_support::TestWorld w;
  std::vector<scenes::MissionLevelTable> levels;
  GameObject& canvas;
  G& controller;
  MissionBuild build;
};

GameObject* ObjectOf(const engine::Ref<GameObject>& ref) {
  return ref.get();
}
template <class W>
GameObject* ObjectOf(const engine::Ref<W>& ref) {
  return ref ? &ref->gameObject() : nullptr;
}

bool IsUnder(const GameObject& object, const GameObject& ancestor) {
  for (GameObject* p = object.parent(); p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

ui::Rect RectOf(const GameObject& o) {
  return o.GetComponent<ui::RectTransform>()->canvasRect();
}

bool Inside(const ui::Rect& inner, const ui::Rect& outer) {
  constexpr float kSlack = 0.01f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

bool Overlap(const ui::Rect& a, const ui::Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool IsDialog(const GameObject& o) {
  const auto* panel = o.GetComponent<ui::Panel>();
  return panel && panel->modal;
}

// The dialog a widget belongs to, or nullptr for the play screen.
GameObject* DialogOf(const GameObject& o) {
  for (GameObject* p = o.parent(); p; p = p->parent())
    if (IsDialog(*p)) return p;
  return nullptr;
}

std::string Describe(const GameObject& o) {
  const ui::Rect r = RectOf(o);
  return o.name() + " at (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.w) +
         " x " + std::to_string(r.h) + ")";
}

class MissionUiLayout : public ::testing::TestWithParam<bool> {};
INSTANTIATE_TEST_SUITE_P(Campaigns, MissionUiLayout, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Halloween" : "Normal"; });

// Each reference the interface fills: the object is named after the field, lies under the canvas and is
// shown or hidden as the controller expects when the mission starts.
TEST_P(MissionUiLayout, FillsEveryReferenceOfTheInterfaceWithAnObjectNamedAfterIt) {
  MissionUi ui(GetParam());
  G& g = ui.controller;
  struct Field {
    const char* name;
    GameObject* object;
    bool shownAtStart;
  };
  const Field fields[] = {
      {"gp_1", ObjectOf(g.gp_1), true},
      {"gp_2", ObjectOf(g.gp_2), true},
      {"gp_3", ObjectOf(g.gp_3), true},
      {"trackpad", ObjectOf(g.trackpad), true},
      {"GetAmmosButton1", ObjectOf(g.GetAmmosButton1), false},
      {"GetAmmosButton2", ObjectOf(g.GetAmmosButton2), false},
      {"GPEnergyBar", ObjectOf(g.GPEnergyBar), true},
      {"KillCounter", ObjectOf(g.KillCounter), true},
      {"TargetsKilled", ObjectOf(g.TargetsKilled), true},
      {"PickupCounter", ObjectOf(g.PickupCounter), false},
      {"MiniMap", ObjectOf(g.MiniMap), false},
      {"CrossHair", ObjectOf(g.CrossHair), true},
      {"txt", ObjectOf(g.txt), true},
      {"objective_dailoug", ObjectOf(g.objective_dailoug), false},
      {"objectives", ObjectOf(g.objectives), true},
      {"objectivesPart2", ObjectOf(g.objectivesPart2), true},
      {"imageobj2", ObjectOf(g.imageobj2), true},
      {"LevelTaskDialogue", ObjectOf(g.LevelTaskDialogue), false},
      {"tutorial", ObjectOf(g.tutorial), false},
      {"tutorialCanvas", ObjectOf(g.tutorialCanvas), false},
      {"TutorialTaskDialogue", ObjectOf(g.TutorialTaskDialogue), false},
      {"tutorialCountText", ObjectOf(g.tutorialCountText), true},
      {"fillerImageTutorial", ObjectOf(g.fillerImageTutorial), true},
      {"pause_dailoug", ObjectOf(g.pause_dailoug), false},
      {"PauseTextBox", ObjectOf(g.PauseTextBox), true},
      {"PauseTextPart2", ObjectOf(g.PauseTextPart2), true},
      {"ImageObjPause", ObjectOf(g.ImageObjPause), true},
      {"pause_level_number", ObjectOf(g.pause_level_number), true},
      {"GoToHomeDialogue", ObjectOf(g.GoToHomeDialogue), false},
      {"level_complete", ObjectOf(g.level_complete), false},
      {"level_fail", ObjectOf(g.level_fail), false},
      {"rate_us_dialoug", ObjectOf(g.rate_us_dialoug), false},
      {"FailTextBox", ObjectOf(g.FailTextBox), true},
      {"Xptext", ObjectOf(g.Xptext), true},
      {"XpNewText", ObjectOf(g.XpNewText), true},
      {"coinAnim", ObjectOf(g.coinAnim), false},
      {"DoubleRewardHighLighter", ObjectOf(g.DoubleRewardHighLighter), true},
      {"LevelCompleteEnergyBar", ObjectOf(g.LevelCompleteEnergyBar), true},
      {"LevelFailEnergyBar", ObjectOf(g.LevelFailEnergyBar), true},
      {"loadingScreenObject", ObjectOf(g.loadingScreenObject), false},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    ASSERT_NE(f.object, nullptr);
    EXPECT_EQ(f.object->name(), f.name);
    EXPECT_TRUE(IsUnder(*f.object, ui.canvas));
    EXPECT_EQ(f.object->activeSelf(), f.shownAtStart);
  }
  EXPECT_GE(g.FailTexts.size(), 5u);
  EXPECT_TRUE(std::none_of(g.FailTexts.begin(), g.FailTexts.end(), [](auto& t) { return t.empty(); }));
}

// What the controller and the level content reach inside the widgets: the toast is not drawn and the
// highlight not animated until they are asked for, the counters' fills sit where the content looks for them,
// and the level builder finds the timer display by its names.
TEST(MissionUiStructure, WidgetsCarryWhatTheLevelContentReaches) {
  MissionUi ui(false);
  G& g = ui.controller;
  EXPECT_FALSE(g.txt->enabled());
  EXPECT_FALSE(g.DoubleRewardHighLighter->enabled());
  ASSERT_NE(g.DoubleRewardHighLighter->GetComponent<ui::Image>(), nullptr);

  // Hiding the fill's parent hides the whole bar, and leaves the kill counter's own object to the controller.
  GameObject* bar = g.TargetsKilled->gameObject().parent();
  ASSERT_NE(bar, nullptr);
  EXPECT_NE(bar, g.KillCounter.get());
  EXPECT_TRUE(IsUnder(*bar, *g.KillCounter));

  GameObject* first = g.PickupCounter->GetChild(0);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->GetChild(0), nullptr);
  EXPECT_NE(first->GetChild(0)->GetComponent<ui::Image>(), nullptr);
  auto* animation = g.PickupCounter->GetComponent<ui::Animation>();
  ASSERT_NE(animation, nullptr);
  EXPECT_TRUE(animation->Play("pickup"));

  // The level task: its text first, and the base marker the range's end shows (second child, fourth entry).
  ASSERT_NE(g.LevelTaskDialogue->GetChild(0), nullptr);
  EXPECT_NE(g.LevelTaskDialogue->GetChild(0)->GetComponent<ui::Text>(), nullptr);
  ASSERT_NE(g.LevelTaskDialogue->GetChild(1), nullptr);
  EXPECT_NE(g.LevelTaskDialogue->GetChild(1)->GetChild(3), nullptr);
  // The practice task is written into the first text of its dialog: that must not be the target count.
  ui::Text* task = g.TutorialTaskDialogue->GetComponentInChildren<ui::Text>(true);
  ASSERT_NE(task, nullptr);
  EXPECT_NE(task, g.tutorialCountText.get());

  GameObject* timer = ui.canvas.Find("TimerObj");
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->activeSelf());
  GameObject* timerText = ui.canvas.Find("TimerObj/TimerText");
  ASSERT_NE(timerText, nullptr);
  EXPECT_NE(timerText->GetComponent<ui::Text>(), nullptr);
}

// Dialogs are opaque and on the canvas; every control lies inside its dialog (or the canvas for the play
// screen), and no two controls that can be shown together overlap.
TEST_P(MissionUiLayout, ControlsFitTheirDialogsAndNeverOverlap) {
  MissionUi ui(GetParam());
  const ui::Rect canvasRect{0, 0, ui::kCanvasWidth, ui::kCanvasHeight};
  // The two ammunition offers share one place: the controller shows only one of them.
  const std::set<std::string> exclusive = {"GetAmmosButton1", "GetAmmosButton2"};

  std::vector<GameObject*> buttons;
  int dialogs = 0;
  for (GameObject* o : ui.All()) {
    if (!o->GetComponent<ui::RectTransform>()) continue;
    SCOPED_TRACE(Describe(*o));
    EXPECT_TRUE(Inside(RectOf(*o), canvasRect));
    if (IsDialog(*o)) {
      ++dialogs;
      EXPECT_EQ(o->GetComponent<ui::Panel>()->color.a, 1.0f);
    }
    if (GameObject* dialog = DialogOf(*o)) {
      EXPECT_TRUE(Inside(RectOf(*o), RectOf(*dialog))) << dialog->name();
    }
    if (o->GetComponent<ui::Button>()) buttons.push_back(o);
  }
  EXPECT_EQ(dialogs, 6);  // briefing, pause, go home, complete, fail, rate
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      GameObject& a = *buttons[i];
      GameObject& b = *buttons[j];
      if (DialogOf(a) != DialogOf(b)) continue;
      if (exclusive.contains(a.name()) && exclusive.contains(b.name())) continue;
      EXPECT_FALSE(Overlap(RectOf(a), RectOf(b))) << Describe(a) << " overlaps " << Describe(b);
    }
}

// A dialog that opens over another screen is drawn after it.
TEST(MissionUiStructure, DialogsAreDrawnOverTheScreensTheyOpenOn) {
  MissionUi ui(false);
  G& g = ui.controller;
  struct Order {
    GameObject* over;
    GameObject* under;
  };
  const Order orders[] = {
      {g.pause_dailoug.get(), g.objective_dailoug.get()},  // the back key during the briefing
      {g.GoToHomeDialogue.get(), g.pause_dailoug.get()},   // restart from the pause
      {g.GoToHomeDialogue.get(), g.level_fail.get()},      // restart from the fail dialog
      {g.rate_us_dialoug.get(), g.level_complete.get()},   // the rate prompt of level 3
      {g.coinAnim.get(), g.level_complete.get()},          // the double reward's coins
      {g.objective_dailoug.get(), g.gp_3.get()},           // the briefing over the play controls
      {g.loadingScreenObject.get(), g.GoToHomeDialogue.get()},
  };
  for (const Order& o : orders) {
    ASSERT_NE(o.over, nullptr);
    ASSERT_NE(o.under, nullptr);
    SCOPED_TRACE(o.over->name() + " over " + o.under->name());
    ASSERT_EQ(o.over->parent(), &ui.canvas);
    ASSERT_EQ(o.under->parent(), &ui.canvas);
    EXPECT_GT(o.over->siblingIndex(), o.under->siblingIndex());
  }
  EXPECT_EQ(g.loadingScreenObject->siblingIndex(), ui.canvas.childCount() - 1);
}

// The briefing reads its texts and pictures by level number - 1: one entry per level of the campaign.
TEST(MissionUiStructure, BriefingHoldsOneEntryPerLevel) {
  for (int count : {2, 5}) {
    SCOPED_TRACE(count);
    MissionUi ui(count == 5, count);
    const G& g = ui.controller;
    ASSERT_EQ(g.objectiveTexts.size(), static_cast<std::size_t>(count));
    ASSERT_EQ(g.objectiveTextsPart2.size(), static_cast<std::size_t>(count));
    ASSERT_EQ(g.ImagePart2.size(), static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < g.objectiveTexts.size(); ++i) {
      EXPECT_EQ(g.objectiveTexts[i], ui.levels[i + 1].objective);
      EXPECT_EQ(g.objectiveTextsPart2[i], ui.levels[i + 1].objective2);
      EXPECT_EQ(g.ImagePart2[i].name, ui.levels[i + 1].picture);
      EXPECT_GT(g.ImagePart2[i].size.x, 0);
    }
  }
}

// A level whose only part the combat buttons reach: its player.
class PlayerOnlyLevel : public MissionLevel {
 public:
  shooter::FirstPersonPlayer* player = nullptr;
  ObjectRef enemiesObject() const override { return nullptr; }
  ObjectRef pickupAfterKill() const override { return nullptr; }
  bool opensWithCutscene() const override { return false; }
  void StartCutscene() override {}
  ObjectRef playerStart() const override { return nullptr; }
  shooter::FirstPersonPlayer* levelPlayer() const override { return player; }
  shooter::WeaponManager* levelWeapons() const override { return nullptr; }
};

// gp_3 in the order the aiming sequence relies on (fire first), each button pressing its own command on
// the current level's player, and nothing without a level.
TEST(MissionUiCombatButtons, PressTheirCommandOnTheCurrentLevelsPlayer) {
  MissionUi ui(false);
  G& g = ui.controller;
  struct Case {
    const char* name;
    bool fire, throwGrenade, reload, jump;
    int cycleWeapon;
  };
  const Case cases[] = {
      {"fire", true, false, false, false, 0},   {"grenade", false, true, false, false, 0},
      {"reload", false, false, true, false, 0}, {"NextWeapon", false, false, false, false, 1},
      {"jump", false, false, false, true, 0},
  };
  // The buttons come first, in this order (the grenade count stands after them).
  ASSERT_GE(g.gp_3->childCount(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) ASSERT_EQ(g.gp_3->GetChild(i)->name(), cases[i].name);
  const auto click = [&](std::size_t i) {
    for (auto& action : g.gp_3->GetChild(i)->GetComponent<ui::Button>()->onClick) action();
  };
  click(0);  // no level yet: nothing to press, nothing breaks

  auto& root = ui.w.engine.CreateObject("level1");
  auto& level = root.AddComponent<PlayerOnlyLevel>();
  auto& body = ui.w.engine.CreateObject("MainFPS", &root);
  auto& input = body.AddComponent<shooter::PlayerInput>();
  level.player = &body.AddComponent<shooter::FirstPersonPlayer>();
  g.totalLevels = {nullptr, &root};
  g.selectedLevel_Prefs = 1;

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(g.gp_3->GetChild(i)->name(), c.name);
    click(i);
    ui.w.Frames(1);
    const shooter::PlayerCommand& command = input.current();
    EXPECT_EQ(command.fire, c.fire);
    EXPECT_EQ(command.throwGrenade, c.throwGrenade);
    EXPECT_EQ(command.reload, c.reload);
    EXPECT_EQ(command.jump, c.jump);
    EXPECT_EQ(command.cycleWeapon, c.cycleWeapon);
  }
}

}  // namespace
