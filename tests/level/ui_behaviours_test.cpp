/*
 * Drives the small behaviours behind the dialogs one by one, in a bare test world without a
 * mission scene: delayed switching of objects, typed text, an entrance tween, a picture revealed
 * by level and a clip whose end uncovers its dialog's children. The usual course is to build an
 * object hidden, fill in its component's fields and then activate it, because enabling sets the
 * work going. The clock is then stepped to just before and just after the moment something is due.
 * Waits are in real seconds, so at half the time scale the same game time takes twice the wait.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/animation_event_handler.h"
#include "level/letter_typing.h"
#include "level/skeleton_image_handler.h"
#include "level/turn_it.h"
#include "level/tween_manager_3d.h"
#include "mission/gameplay_script_handler.h"
#include "platform/ui/widgets.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using testing_support::TestWorld;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Objects are made hidden so that each test chooses when their components are enabled.
GameObject& Hidden(GameObject& object) {
  object.SetActive(false);
  return object;
}

// ------------------------------------------------------------------------------------------------- TurnIt

// A hidden switch object with a lamp to hide and a sign to show.
struct Switchboard {
  Switchboard() {
    sign.SetActive(false);
    turn.TurnItOff = {&lamp};
    turn.TurnItOn = {&sign};
  }
  // The order of these members matters: they are set up as declared, so the objects come from a
  // finished world, and `turn` is added to an `owner` that is already hidden. The constructor's
  // body fills the lists last.
  TestWorld w;
  GameObject& owner = Hidden(w.engine.CreateObject("owner"));
  GameObject& lamp = w.engine.CreateObject("lamp");
  GameObject& sign = w.engine.CreateObject("sign");
  TurnIt& turn = owner.AddComponent<TurnIt>();
};

TEST(TurnIt, WithBothFlagsAndNoDelayHidesAndShowsInTheSameFrame) {
  struct Case {
    float offtimer, ontimer;
  };
  // A timer that is not a finite number is no delay either.
  for (const Case c : {Case{0, 0}, Case{kNaN, kInfinity}, Case{-1, 0}}) {
    SCOPED_TRACE(std::to_string(c.offtimer) + " / " + std::to_string(c.ontimer));
    Switchboard s;
    s.turn.TurnItOffOnEnable = s.turn.TurnItOnOnEnable = true;
    s.turn.offtimer = c.offtimer;
    s.turn.ontimer = c.ontimer;
    // No frame is run before the checks, so both lists must be worked through inside the
    // activation itself. The case with -1 shows that a negative timer is no delay as well.
    s.owner.SetActive(true);
    EXPECT_FALSE(s.lamp.activeSelf());
    EXPECT_TRUE(s.sign.activeSelf());
  }
}

TEST(TurnIt, EachListWaitsForItsOwnDelayOfGameTime) {
  Switchboard s;
  s.turn.TurnItOffOnEnable = s.turn.TurnItOnOnEnable = true;
  s.turn.offtimer = 0.5f;
  s.turn.ontimer = 1.0f;
  s.owner.SetActive(true);
  s.w.Wait(0.4);
  EXPECT_TRUE(s.lamp.activeSelf());
  s.w.Wait(0.2);
  EXPECT_FALSE(s.lamp.activeSelf());
  EXPECT_FALSE(s.sign.activeSelf());
  s.w.engine.time().timeScale = 0.5;  // 0.4 s of game time left: 0.8 s of play
  // At half speed 0.7 s of waiting gives 0.35 s of game time, 0.95 s in all and just short of the
  // sign's 1.0 s; the next 0.2 s bring it to 1.05 s.
  s.w.Wait(0.7);
  EXPECT_FALSE(s.sign.activeSelf());
  s.w.Wait(0.2);
  EXPECT_TRUE(s.sign.activeSelf());
}

TEST(TurnIt, ADelayStillWaitingWhenDisabledIsDroppedNotRunTwice) {
  Switchboard s;
  s.turn.TurnItOnOnEnable = true;
  s.turn.ontimer = 1.0f;
  s.owner.SetActive(true);
  s.w.Wait(0.5);
  s.turn.SetEnabled(false);  // the object stays shown, so its routines would live on
  s.w.Wait(0.6);
  EXPECT_FALSE(s.sign.activeSelf()) << "the delay ran out while disabled, but it was dropped";
  s.turn.SetEnabled(true);
  // If the half second from before the disabling were kept, the sign would already show at this
  // check, 0.95 s after the second enable.
  s.w.Wait(0.95);
  EXPECT_FALSE(s.sign.activeSelf());
  s.w.Wait(0.1);
  EXPECT_TRUE(s.sign.activeSelf()) << "a full delay after the second enable";
}

TEST(TurnIt, OnDisableShowsAfterTheDelayOrAtOnceWhenTheObjectItselfGoes) {
  struct Case {
    const char* name;
    bool hideObject;
    bool shownAtOnce;
  };
  for (const Case c : {Case{"component disabled", false, false}, Case{"object hidden", true, true}}) {
    SCOPED_TRACE(c.name);
    Switchboard s;
    s.turn.TurnItOnOnDisable = true;
    s.turn.ontimer = 0.5f;
    s.owner.SetActive(true);
    // Disabling the component leaves its object active, so the half-second delay can still run
    // there. A hidden object cannot carry the delay, so the sign has to be shown at once.
    if (c.hideObject)
      s.owner.SetActive(false);
    else
      s.turn.SetEnabled(false);
    EXPECT_EQ(s.sign.activeSelf(), c.shownAtOnce);
    s.w.Wait(0.6);
    EXPECT_TRUE(s.sign.activeSelf());
  }
}

// ------------------------------------------------------------------------------------------- LetterTyping

// A story text, its OK button and a hidden typewriter pointed at them.
struct Typewriter {
  Typewriter() {
    typing.MyText = &text;
    typing.Ok = &ok;
    typing.GameStoryString = "Go!";
  }
  // Runs to `seconds` after the start.
  void At(double seconds) { w.Wait(seconds - w.engine.time().realtimeSinceStartup); }

  TestWorld w;
  GameObject& typer = Hidden(w.engine.CreateObject("typer"));
  GameObject& ok = Hidden(w.engine.CreateObject("ok"));
  ui::Text& text = w.engine.CreateObject("story").AddComponent<ui::Text>();
  LetterTyping& typing = typer.AddComponent<LetterTyping>();
};

TEST(LetterTyping, TypesALetterEveryStepAfterTheFirstSecondThenShowsOk) {
  Typewriter t;
  struct Moment {
    double at;
    const char* text;
    bool ok;
  };
  // Letters at 1.00, 1.08 and 1.16 s; OK one step after the last.
  const Moment moments[] = {
      {0.95, "", false}, {1.04, "G", false}, {1.12, "Go", false}, {1.20, "Go!", false}, {1.28, "Go!", true}};
  // The typer is activated at time zero, so the world's time, which At counts in, is also the time
  // since the typing began. Each check from 1.04 s on falls 0.04 s after a step, halfway to the
  // next, which leaves room for the length of a frame.
  t.typer.SetActive(true);
  for (const Moment& m : moments) {
    t.At(m.at);
    EXPECT_EQ(t.text.text, m.text) << m.at;
    EXPECT_EQ(t.ok.activeSelf(), m.ok) << m.at;
  }
}

TEST(LetterTyping, ASkipFinishesTheWholeStringAtTheNextLetter) {
  struct Case {
    const char* name;
    double skipAt, checkAt;
  };
  // "G" is typed at 1 s and the next letter is due at 1.08 s; a skip before 1 s acts at the first letter.
  const Case cases[] = {{"while typing", 1.04, 1.14}, {"before typing starts", 0.5, 1.05}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Typewriter t;
    // These are thirteen letters: without a skip the last would come at 1.96 s and OK at 2.04 s,
    // long after both checks. Both checks also come before another 0.08 s step could pass, so OK
    // must arrive together with the text.
    t.typing.GameStoryString = "Hold the line";
    t.typer.SetActive(true);
    t.At(c.skipAt);
    t.typing.skipIt();
    t.At(c.checkAt);
    EXPECT_EQ(t.text.text, "Hold the line");
    EXPECT_TRUE(t.ok.activeSelf());
    EXPECT_FALSE(t.typing.skip) << "the request is used up";
  }
}

TEST(LetterTyping, AnEmptyStringShowsOkAfterTheFirstSecond) {
  Typewriter t;
  // Without letters there is no closing step either: OK is due at 1.0 s and is checked at 1.05 s,
  // before a further step could end at 1.08 s.
  t.typing.GameStoryString.clear();
  t.typer.SetActive(true);
  t.At(0.95);
  EXPECT_FALSE(t.ok.activeSelf());
  t.At(1.05);
  EXPECT_TRUE(t.ok.activeSelf());
  EXPECT_EQ(t.text.text, "");
}

TEST(LetterTyping, EveryStartTypesOnACleanTextAndReplacesATypingStillRunning) {
  Typewriter t;
  t.text.text = "left over";
  t.typer.SetActive(true);
  t.At(0.5);
  EXPECT_EQ(t.text.text, "") << "cleared when enabled";
  t.At(1.5);
  ASSERT_EQ(t.text.text, "Go!");
  // This second start comes at 1.5 s, so its letters run from 2.5 s to 2.66 s and are complete at
  // the 3.0 s check. Text that was not cleared would read "Go!Go!".
  t.typer.SetActive(false);
  t.typer.SetActive(true);
  t.At(3.0);
  EXPECT_EQ(t.text.text, "Go!") << "enabled again: typed once, not appended";

  t.typing.startPrinting("Move out");
  t.At(4.1);  // "M" typed
  t.typing.startPrinting("Run");
  t.At(6.0);
  EXPECT_EQ(t.text.text, "Run") << "the earlier typing stopped";
}

TEST(LetterTyping, TypesInSixteenBitUnitsAndNeverSplitsACharacter) {
  Typewriter t;
  // e-acute is one unit, the grinning face two (a surrogate pair), so four steps: OK at 1.32 s.
  t.typing.GameStoryString = "\xC3\xA9\xF0\x9F\x98\x80!";
  t.typer.SetActive(true);
  t.At(1.04);
  EXPECT_EQ(t.text.text, "\xC3\xA9");
  // The face appears whole at 1.08 s with its first unit; the second unit, at 1.16 s, takes up a
  // step without adding text. That puts "!" at 1.24 s.
  t.At(1.12);
  EXPECT_EQ(t.text.text, "\xC3\xA9\xF0\x9F\x98\x80");
  t.At(1.28);
  EXPECT_EQ(t.text.text, "\xC3\xA9\xF0\x9F\x98\x80!");
  EXPECT_FALSE(t.ok.activeSelf());
  t.At(1.36);
  EXPECT_TRUE(t.ok.activeSelf());
}

// ------------------------------------------------------------------------------------------ TweenManager3D

TEST(TweenManager3D, JumpsToItsStartAndTweensToItsEndEachTimeItIsShown) {
  // An axis that is not chosen keeps its resting value, except z, which goes to endZ: the first
  // case leaves x at 7 but moves z from 9 to 2. The halfway values are exact midpoints, such as 15
  // between 10 and 20, so the tween has to be linear. With no duration the object stands at its
  // end as soon as it is activated.
  struct Case {
    const char* name;
    bool isX, isY, isZ, isScale;
    float duration;
    glm::vec3 atStart, halfway, atEnd;
    float scaleAtStart, scaleAtEnd;
  };
  // The object rests at (7, 3, 9); x runs 10 -> 20, y -50 -> 0, z 5 -> 2.
  const Case cases[] = {
      {"y only: z stands at endZ", false, true, false, false, 1, {7, -50, 2}, {7, -25, 2}, {7, 0, 2}, 1, 1},
      {"x and z", true, false, true, false, 1, {10, 3, 5}, {15, 3, 3.5f}, {20, 3, 2}, 1, 1},
      {"scale", false, true, false, true, 1, {7, -50, 2}, {7, -25, 2}, {7, 0, 2}, 2, 1},
      {"no time", true, true, true, true, 0, {20, 0, 2}, {20, 0, 2}, {20, 0, 2}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    GameObject& o = w.engine.CreateObject("o");
    o.SetActive(false);
    o.transform().localPosition = {7, 3, 9};
    auto& entrance = o.AddComponent<TweenManager3D>();
    entrance.isX = c.isX;
    entrance.isY = c.isY;
    entrance.isZ = c.isZ;
    entrance.isScale = c.isScale;
    entrance.startX = 10, entrance.endX = 20;
    entrance.startY = -50, entrance.endY = 0;
    entrance.startZ = 5, entrance.endZ = 2;
    entrance.duration = c.duration;
    for (int showing = 0; showing < 2; ++showing) {
      o.SetActive(true);
      EXPECT_TRUE(entrance.rect == &o);
      const glm::vec3 start = o.transform().localPosition;
      EXPECT_NEAR(glm::distance(start, c.atStart), 0, 1e-4) << "shown " << showing + 1;
      EXPECT_NEAR(o.transform().localScale.x, c.scaleAtStart, 1e-4);
      // Five frames of 0.1 s make half the duration. The six after them lead to 1.1 s, one frame
      // beyond the end, so the tween must stop there and not overshoot.
      w.Frames(5, 0.1);
      EXPECT_NEAR(glm::distance(o.transform().localPosition, c.halfway), 0, 1e-3);
      w.Frames(6, 0.1);
      EXPECT_NEAR(glm::distance(o.transform().localPosition, c.atEnd), 0, 1e-4);
      EXPECT_NEAR(o.transform().localScale.y, c.scaleAtEnd, 1e-4);
      o.SetActive(false);
      // Shown again, the entrance starts over from the same place (x and y were set, z is endZ).
      o.transform().localPosition = {7, 3, 9};
    }
  }
}

// ------------------------------------------------------------------------------------ SkeletonImageHandler

// Ten hidden skeleton parts, each with its clip; the last one's first child has one too. The controller is
// never woken: the picture only reads its level.
class Skeleton : public ::testing::Test {
 protected:
  Skeleton() {
    // The pointer is static and outlasts a single test, so each fixture has to aim it at its own
    // controller.
    Gameplay_Script_Handler::gsh = &controller;
    for (int i = 0; i < 10; ++i) {
      GameObject& part = picture.CreateChild("part" + std::to_string(i));
      part.AddComponent<ui::Animation>().clips = {"bone_glow"};
      part.SetActive(false);
      handler.SkeletonParts.emplace_back(&part);
    }
    handler.SkeletonParts.back()->CreateChild("eyes").AddComponent<ui::Animation>().clips = {"eyes_glow"};
  }
  GameObject& Part(int i) { return *handler.SkeletonParts[static_cast<std::size_t>(i)]; }
  static bool Playing(GameObject& o) { return o.GetComponent<ui::Animation>()->isPlaying(); }

  TestWorld w;
  GameObject& controller_object = Hidden(w.engine.CreateObject("controller"));
  Gameplay_Script_Handler& controller = controller_object.AddComponent<Gameplay_Script_Handler>();
  GameObject& picture = Hidden(w.engine.CreateObject("SkeletonImage"));
  SkeletonImageHandler& handler = picture.AddComponent<SkeletonImageHandler>();
};

TEST_F(Skeleton, ShowsThePartsOfTheLevelsReachedAndAnimatesTheNewest) {
  // `newest` is the index of the one part that plays, shown - 1, so -1 means none. Level 14 is
  // treated as 10: ten parts show, part 9 plays and so do the eyes, which go with the tenth part
  // only.
  struct Case {
    int level, shown, newest;
    bool eyes;
  };
  // Out of range, the level counts as the nearest there is parts for.
  const Case cases[] = {{1, 1, 0, false},  {4, 4, 3, false},  {10, 10, 9, true},
                        {14, 10, 9, true}, {0, 0, -1, false}, {-3, 0, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    controller.selectedLevel_Prefs = c.level;
    handler.ShowParts(c.level);
    for (int i = 0; i < 10; ++i) {
      // The picture itself stays hidden in this test, so each part's own flag is read. The step
      // from ten parts to none also proves that ShowParts hides parts and does not only show them.
      EXPECT_EQ(Part(i).activeSelf(), i < c.shown) << "part " << i;
      EXPECT_EQ(Playing(Part(i)), i == c.newest) << "part " << i;
      // These clips have no length and would play on into the next case.
      Part(i).GetComponent<ui::Animation>()->Stop();
    }
    GameObject& eyes = *Part(9).GetChild(0);
    EXPECT_EQ(Playing(eyes), c.eyes);
    eyes.GetComponent<ui::Animation>()->Stop();
  }
}

TEST_F(Skeleton, ReadsTheControllersLevelWhenItStarts) {
  controller.selectedLevel_Prefs = 10;
  picture.SetActive(true);
  w.Frames(1);
  EXPECT_TRUE(Part(9).activeSelf());
  EXPECT_TRUE(Playing(Part(9)));
  EXPECT_TRUE(Playing(*Part(9).GetChild(0)));
}

// ----------------------------------------------------------------------------------- AnimationEventHandler

// Notes the order in which objects are shown.
struct ShowRecorder : engine::Behaviour {
  // The list is not owned, and OnEnable uses it unchecked, so it must be set while the object is
  // still hidden.
  std::vector<std::string>* shown = nullptr;
  void OnEnable() override { shown->push_back(gameObject().name()); }
};

TEST(AnimationEventHandler, TheEntranceClipsEndRevealsTheChildrenInOrder) {
  TestWorld w;
  std::vector<std::string> shown;
  GameObject& dialog = Hidden(w.engine.CreateObject("dialog"));
  for (const char* name : {"title", "reward", "next"}) {
    GameObject& child = dialog.CreateChild(name);
    child.AddComponent<ShowRecorder>().shown = &shown;
    // The child is hidden on its own account, so showing the dialog does not reveal it; that is
    // left to the handler's call.
    child.SetActive(false);
  }
  auto& clip = dialog.AddComponent<ui::Animation>();
  clip.clips = {"enter", "idle"};
  clip.lengths = {0.3f};  // "idle" has none: it plays until stopped
  clip.playAutomatically = true;
  engine::Ref<AnimationEventHandler> handler(&dialog.AddComponent<AnimationEventHandler>());
  int ends = 0;
  clip.AddEndListener([&, handler] {
    ++ends;
    if (handler) handler->DialogueAnimationCompleted();
  });

  dialog.SetActive(true);
  w.engine.time().timeScale = 0.5;  // the clip's 0.3 s are game time: 0.6 s of play
  // This is 0.25 s of the clip at half speed, before its end; the next 0.15 s lead to 0.325 s,
  // past its 0.3 s.
  w.Wait(0.5);
  EXPECT_EQ(clip.playing(), "enter");
  EXPECT_TRUE(shown.empty());
  w.Wait(0.15);
  EXPECT_EQ(shown, (std::vector<std::string>{"title", "reward", "next"}));
  EXPECT_FALSE(clip.isPlaying());

  ASSERT_TRUE(clip.Play("idle"));
  // A clip without a length reports no end, so the count stays at the one that "enter" gave.
  w.Wait(3);
  EXPECT_EQ(clip.playing(), "idle");
  EXPECT_EQ(ends, 1);
}

}  // namespace
