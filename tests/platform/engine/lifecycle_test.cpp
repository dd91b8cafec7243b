/*
 * Fixes the order in which the engine notifies components as objects are shown, hidden, destroyed,
 * spawned and carried across scene loads. Probes write "object:notification" entries into a
 * journal, and the tests compare it with the expected list. Table cases share one harness, which
 * builds a scene, lets it settle for a frame, clears the journal and then acts. Destruction and
 * scene loads are deferred, so a further frame is needed before their effects can be read.
 * Journals are declared before the world because its teardown still writes to them.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/probe.h"
#include "support/test_world.h"

namespace {

using Journal = std::vector<std::string>;
using testing_support::TestWorld;

// One row of the table. The journal is passed to both functions so that the probes they add can
// write to it.
struct Case {
  const char* name;
  // Builds the objects (in a scene builder when `in_scene`), then acts on them after the first frame.
  std::function<void(engine::Engine&, Journal&)> build;
  // Runs outside the scene builder, between two frames, so notifications that come at once precede
  // those of the following frame.
  std::function<void(engine::Engine&, Journal&)> act;
  // Everything journalled from the action to the end of the next frame, with nothing from the
  // build.
  Journal expected_after_act;
};

class NotificationOrder : public ::testing::TestWithParam<Case> {};

// The load is carried out by the first frame, which also starts the components. The second frame
// delivers deferred work such as Start and destruction.
TEST_P(NotificationOrder, MatchesTheContract) {
  Journal journal;  // outlives the world, whose teardown still notifies
  TestWorld w;
  const Case& c = GetParam();
  w.engine.scenes().Register(0, "Test", [&](engine::Engine& e) { c.build(e, journal); });
  w.engine.LoadScene("Test");
  w.Frames(1);
  // Drops the wake-up entries of the build, so a case lists just what its action causes.
  journal.clear();
  c.act(w.engine, journal);
  w.Frames(1);
  EXPECT_EQ(journal, c.expected_after_act);
}

// Searches depth first from the roots and keeps the first match. It does not look at the active
// state, so the cases can reach hidden objects. Gives null when no name matches, and the cases
// dereference the result unchecked, so the name must exist.
engine::GameObject* FindAny(engine::Engine& e, const std::string& name) {
  engine::GameObject* found = nullptr;
  std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
    if (!found && o.name() == name) found = &o;
    for (auto& c : o.children()) walk(*c);
  };
  // The walk captures itself by reference through std::function, which is what lets the lambda
  // recurse.
  for (auto* r : e.roots()) walk(*r);
  return found;
}

INSTANTIATE_TEST_SUITE_P(
    Engine, NotificationOrder,
    ::testing::Values(Case{"DeactivatingAParentDisablesItsSubtreeParentFirst",
                           [](engine::Engine& e, Journal& j) {
                             // The child has no change of its own; it is disabled because its
                             // parent is.
                             auto& a = e.CreateObject("A");
                             a.AddComponent<LifecycleProbe>(&j);
                             a.CreateChild("B").AddComponent<LifecycleProbe>(&j);
                           },
                           [](engine::Engine& e, Journal&) { FindAny(e, "A")->SetActive(false); },
                           Journal{"A:OnDisable", "B:OnDisable"}},
                      Case{"ReactivatingEnablesWithoutASecondAwakeOrStart",
                           [](engine::Engine& e, Journal& j) {
                             // Hidden while still in the scene builder, so the probe has not woken
                             // when the action begins.
                             auto& a = e.CreateObject("A");
                             a.AddComponent<LifecycleProbe>(&j);
                             a.SetActive(false);
                           },
                           [](engine::Engine& e, Journal&) {
                             // The first showing wakes and enables it. Hiding and showing again
                             // within the same frame adds a disable and an enable, but no second
                             // Awake, and Start comes once, in the frame that follows.
                             auto* a = FindAny(e, "A");
                             a->SetActive(true);
                             a->SetActive(false);
                             a->SetActive(true);
                           },
                           Journal{"A:Awake", "A:OnEnable", "A:OnDisable", "A:OnEnable", "A:Start"}},
                      Case{"ADisabledComponentWakesWithItsObjectButIsNotEnabled",
                           [](engine::Engine& e, Journal& j) {
                             // Object and component each have their own switch. Showing the object
                             // wakes the component, but while its own switch is off it gets
                             // neither OnEnable nor Start.
                             auto& a = e.CreateObject("A");
                             a.AddComponent<LifecycleProbe>(&j).SetEnabled(false);
                             a.SetActive(false);
                           },
                           [](engine::Engine& e, Journal&) { FindAny(e, "A")->SetActive(true); },
                           Journal{"A:Awake"}},
                      Case{"EnablingAComponentOnAnInactiveObjectDoesNothingUntilTheObjectIsShown",
                           [](engine::Engine& e, Journal& j) {
                             auto& a = e.CreateObject("A");
                             a.AddComponent<LifecycleProbe>(&j).SetEnabled(false);
                             a.SetActive(false);
                           },
                           [](engine::Engine& e, Journal&) {
                             // The "--" mark splits the journal: nothing may come before it, which
                             // proves that enabling alone had no effect.
                             auto* a = FindAny(e, "A");
                             a->GetComponent<LifecycleProbe>()->SetEnabled(true);
                             a->GetComponent<LifecycleProbe>()->Note("--");
                             a->SetActive(true);
                           },
                           Journal{"A:--", "A:Awake", "A:OnEnable", "A:Start"}},
                      Case{"AChildOfAnInactiveParentStaysAsleepWhenShown",
                           [](engine::Engine& e, Journal& j) {
                             // Showing B turns on its own switch only. Its parent is still hidden,
                             // so the journal stays empty.
                             auto& a = e.CreateObject("A");
                             a.CreateChild("B").AddComponent<LifecycleProbe>(&j);
                             a.SetActive(false);
                           },
                           [](engine::Engine& e, Journal&) { FindAny(e, "B")->SetActive(true); }, Journal{}},
                      Case{"DestroyDisablesThenDestroysTheWholeSubtreeAtTheEndOfTheFrame",
                           [](engine::Engine& e, Journal& j) {
                             // Two passes over the subtree: all of it is disabled before any of it
                             // is destroyed, so in OnDisable a component can still count on its
                             // relatives.
                             auto& a = e.CreateObject("A");
                             a.AddComponent<LifecycleProbe>(&j);
                             a.CreateChild("B").AddComponent<LifecycleProbe>(&j);
                           },
                           [](engine::Engine& e, Journal&) { e.Destroy(*FindAny(e, "A")); },
                           Journal{"A:OnDisable", "B:OnDisable", "A:OnDestroy", "B:OnDestroy"}},
                      Case{"AnObjectThatNeverWokeGetsNoOnDestroy",
                           [](engine::Engine& e, Journal& j) {
                             // Never shown, so it was never woken or enabled, and both closing
                             // notifications are left out.
                             auto& a = e.CreateObject("A");
                             a.AddComponent<LifecycleProbe>(&j);
                             a.SetActive(false);
                           },
                           [](engine::Engine& e, Journal&) { e.Destroy(*FindAny(e, "A")); }, Journal{}},
                      Case{"AComponentAddedAtRunTimeWakesAtOnceAndStartsInTheNextFrameStep",
                           [](engine::Engine& e, Journal&) { e.CreateObject("A"); },
                           [](engine::Engine& e, Journal& j) {
                             // AddComponent returns after Awake and OnEnable, so "added" comes
                             // third. Start waits for the frame.
                             FindAny(e, "A")->AddComponent<LifecycleProbe>(&j);
                             j.push_back("added");
                           },
                           Journal{"A:Awake", "A:OnEnable", "added", "A:Start"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// Components that change the object tree from inside the engine's own walks.
struct PauseProbe : LifecycleProbe {
  using LifecycleProbe::LifecycleProbe;
  void OnApplicationPause(bool) override { Note("Pause"); }
};
// Adds 64 children to the parent while the pause is being passed down that parent's child list. A
// walk over the live list could break or skip B when the list grows.
struct SpawnsSiblingsOnPause : PauseProbe {
  using PauseProbe::PauseProbe;
  void OnApplicationPause(bool paused) override {
    PauseProbe::OnApplicationPause(paused);
    for (int i = 0; i < 64; ++i) gameObject().parent()->CreateChild("Sibling" + std::to_string(i));
  }
};
// Moves itself from its parent to the top level in the middle of the walk. Over live lists this
// could skip the next sibling, or reach the moved object a second time among the roots.
struct DetachesItselfOnPause : PauseProbe {
  using PauseProbe::PauseProbe;
  void OnApplicationPause(bool paused) override {
    PauseProbe::OnApplicationPause(paused);
    gameObject().SetParent(nullptr);
  }
};
// Creates an object under one that is already being destroyed. The new probe would give itself
// away in the journal if it ever woke.
struct MakesAChildOnDestroy : LifecycleProbe {
  using LifecycleProbe::LifecycleProbe;
  void OnDestroy() override {
    LifecycleProbe::OnDestroy();
    gameObject().CreateChild("Late").AddComponent<PauseProbe>(journal_);
  }
};

// Same harness as the first table, under another prefix. The expected lists prove both that
// nothing is skipped and that nothing is notified twice.
INSTANTIATE_TEST_SUITE_P(
    TreeChangedDuringAWalk, NotificationOrder,
    ::testing::Values(
        Case{"PauseThatAddsSiblingsReachesEveryOtherComponentOnce",
             [](engine::Engine& e, Journal& j) {
               // The spawning child comes first, so that B is still ahead in the walk when the
               // siblings appear.
               auto& p = e.CreateObject("P");
               p.CreateChild("A").AddComponent<SpawnsSiblingsOnPause>(&j);
               p.CreateChild("B").AddComponent<PauseProbe>(&j);
             },
             [](engine::Engine& e, Journal&) { e.ApplicationPause(true); }, Journal{"A:Pause", "B:Pause"}},
        Case{"PauseThatDetachesItsObjectReachesEveryOtherComponentOnce",
             [](engine::Engine& e, Journal& j) {
               // Two siblings follow the one that leaves, so a shift by one place would show as a
               // missing entry.
               auto& p = e.CreateObject("P");
               p.CreateChild("A").AddComponent<DetachesItselfOnPause>(&j);
               p.CreateChild("B").AddComponent<PauseProbe>(&j);
               p.CreateChild("C").AddComponent<PauseProbe>(&j);
             },
             [](engine::Engine& e, Journal&) { e.ApplicationPause(true); },
             Journal{"A:Pause", "B:Pause", "C:Pause"}},
        Case{
            "AChildMadeInOnDestroyNeverWakes",
            [](engine::Engine& e, Journal& j) { e.CreateObject("A").AddComponent<MakesAChildOnDestroy>(&j); },
            [](engine::Engine& e, Journal&) { e.Destroy(*FindAny(e, "A")); },
            Journal{"A:OnDisable", "A:OnDestroy"}},
        Case{"ASpawnedTreeWakesWithEveryChildInPlace", [](engine::Engine&, Journal&) {},
             [](engine::Engine& e, Journal& j) {
               // Spawn has to build the full tree before waking any of it. The parent wakes and is
               // enabled first, then the child, and both start in the next frame.
               engine::Blueprint child{.name = "Child"};
               child.components.push_back(
                   [&j](engine::GameObject& o) { o.AddComponent<LifecycleProbe>(&j); });
               // Carries the same probe as the visible child, so its absence from the expected
               // list shows that an inactive blueprint stays asleep.
               engine::Blueprint hidden{.name = "Hidden", .active = false};
               hidden.components = child.components;
               engine::Blueprint root{.name = "Root", .children = {child, hidden}};
               root.components.push_back([&j](engine::GameObject& o) { o.AddComponent<LifecycleProbe>(&j); });
               e.Spawn(root);
             },
             Journal{"Root:Awake", "Root:OnEnable", "Child:Awake", "Child:OnEnable", "Root:Start",
                     "Child:Start"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(TreeChanges, AreRefusedWithALogLineWhereTheyWouldLoseAnObject) {
  Journal j;
  TestWorld w;
  auto& a = w.engine.CreateObject("A");
  a.AddComponent<MakesAChildOnDestroy>(&j);
  auto& b = a.CreateChild("B");
  w.Frames(1);
  w.engine.Destroy(a);
  // Destroy has only marked A so far. What leaves its subtree before the end of the frame is
  // spared.
  b.SetParent(nullptr);  // still in this frame: the destroy has not happened yet, so the move is allowed
  w.Frames(1);
  EXPECT_TRUE(
      w.log.Contains("CreateObject: 'Late' was made while 'A' is being destroyed; it goes with it and "
                     "never wakes (create it from a later frame, or elsewhere)"));
  ASSERT_NE(w.engine.Find("B"), nullptr) << "B left A before A went";

  // Moving an object out of a tree that is going is refused: it would stay behind, half destroyed.
  auto& c = w.engine.CreateObject("C");
  auto& d = c.CreateChild("D");
  // OnDisable runs while the destruction is under way, which is too late to move anything out,
  // unlike the move of B above.
  struct MovesASiblingAway : engine::Behaviour {
    engine::Ref<engine::GameObject> sibling;
    void OnDisable() override {
      if (sibling) sibling->SetParent(nullptr);
    }
  };
  c.AddComponent<MovesASiblingAway>().sibling = &d;
  w.Frames(1);
  w.engine.Destroy(c);
  w.Frames(1);
  EXPECT_TRUE(w.log.Contains("SetParent refused: 'D' is being destroyed"));
  // The refused move left D under C, so it went with its parent.
  EXPECT_EQ(w.engine.Find("D"), nullptr);
}

// Goes from one scene to another and checks the journal across the change, with the second scene
// three objects large so that the order shows.
TEST(SceneLoad, NotifiesTheOldSceneThenWakesTheNewOneInHierarchyOrder) {
  Journal j;
  TestWorld w;
  w.engine.scenes().Register(
      0, "First", [&](engine::Engine& e) { e.CreateObject("Old").AddComponent<LifecycleProbe>(&j); });
  w.engine.scenes().Register(1, "Second", [&](engine::Engine& e) {
    auto& root = e.CreateObject("New");
    root.AddComponent<LifecycleProbe>(&j);
    root.CreateChild("Child").AddComponent<LifecycleProbe>(&j);
    e.CreateObject("Other").AddComponent<LifecycleProbe>(&j);
  });
  w.engine.LoadScene("First");
  w.Frames(1);
  EXPECT_EQ(j, (Journal{"Old:Awake", "Old:OnEnable", "Old:Start"}));
  j.clear();
  // Scenes can be asked for by build index as well as by name.
  w.engine.LoadScene(1);
  EXPECT_EQ(w.engine.activeSceneName(), "First") << "a load happens at the start of the next frame";
  w.Frames(1);
  // The old scene is fully destroyed before the new one wakes. Waking goes depth first, a parent
  // before its child and that child before the next root, with Awake and OnEnable paired per
  // object. Starts follow once all are awake.
  EXPECT_EQ(j, (Journal{"Old:OnDisable", "Old:OnDestroy", "New:Awake", "New:OnEnable", "Child:Awake",
                        "Child:OnEnable", "Other:Awake", "Other:OnEnable", "New:Start", "Child:Start",
                        "Other:Start"}));
  EXPECT_EQ(w.engine.activeSceneName(), "Second");
  EXPECT_EQ(w.engine.activeSceneIndex(), 1);
}

TEST(SceneLoad, ObjectsMarkedToSurviveLoadsSurviveAndTheRestIsReplaced) {
  Journal j;
  TestWorld w;
  // Refs turn false when their target is destroyed, so after the load they tell which object
  // survived.
  engine::Ref<engine::GameObject> kept, dropped;
  w.engine.scenes().Register(0, "A", [&](engine::Engine& e) {
    auto& k = e.CreateObject("Kept");
    k.AddComponent<LifecycleProbe>(&j);
    kept = &k;
    dropped = &e.CreateObject("Dropped");
  });
  w.engine.scenes().Register(1, "B", [&](engine::Engine& e) { e.CreateObject("Fresh"); });
  w.engine.LoadScene(0);
  w.Frames(1);
  // Marked after its scene was built and before the next load is asked for.
  w.engine.DontDestroyOnLoad(*kept);
  j.clear();
  w.engine.LoadScene("B");
  w.Frames(1);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
  EXPECT_TRUE(j.empty()) << "a surviving object gets no notification from a load";
  ASSERT_EQ(w.engine.roots().size(), 2u);
  // The new scene's roots come first and survivors after them.
  EXPECT_EQ(w.engine.roots()[0]->name(), "Fresh");
  EXPECT_EQ(w.engine.roots()[1]->name(), "Kept");
  w.engine.ReloadScene();
  w.Frames(1);
  EXPECT_TRUE(kept);
  // Reloading replaces "Fresh" with a new copy and keeps "Kept", so there are still two roots.
  EXPECT_EQ(w.engine.roots().size(), 2u);
}

TEST(SceneLoad, AnUnknownSceneIsLoggedAndChangesNothing) {
  TestWorld w;
  w.engine.scenes().Register(0, "Only", [](engine::Engine& e) { e.CreateObject("Thing"); });
  w.engine.LoadScene(0);
  w.Frames(1);
  // Both forms of LoadScene report failure at once through the return value. The frame below shows
  // that no load was left waiting.
  EXPECT_FALSE(w.engine.LoadScene("Nowhere"));
  EXPECT_FALSE(w.engine.LoadScene(7));
  w.Frames(1);
  EXPECT_EQ(w.engine.activeSceneName(), "Only");
  EXPECT_NE(w.engine.Find("Thing"), nullptr);
  EXPECT_TRUE(w.log.Contains("LoadScene: there is no scene named 'Nowhere'"));
  EXPECT_TRUE(w.log.Contains("LoadScene: there is no scene with build index 7"));
}

TEST(Refs, TestFalseOnlyOnceTheTargetIsDestroyedAtTheEndOfTheFrame) {
  Journal j;
  TestWorld w;
  auto& o = w.engine.CreateObject("Target");
  auto& probe = o.AddComponent<LifecycleProbe>(&j);
  engine::Ref<engine::GameObject> obj = &o;
  engine::Ref<LifecycleProbe> comp = &probe;
  // A reference to the base type made from one to the derived type; it must follow the same target
  // and turn false with it.
  engine::Ref<engine::Component> base = comp;
  w.engine.Destroy(o);
  EXPECT_TRUE(obj) << "destroy is deferred";
  EXPECT_TRUE(comp);
  w.Frames(1);
  EXPECT_FALSE(obj);
  EXPECT_FALSE(comp);
  EXPECT_FALSE(base);
  // A dead reference gives null, not a stale address.
  EXPECT_EQ(obj.get(), nullptr);
}

TEST(Refs, DestroyingOneComponentLeavesItsObject) {
  Journal j;
  TestWorld w;
  auto& o = w.engine.CreateObject("Target");
  engine::Ref<LifecycleProbe> comp = &o.AddComponent<LifecycleProbe>(&j);
  w.Frames(1);
  // Destroying a component is deferred like destroying an object, so the reference is tested after
  // a frame.
  w.engine.Destroy(*comp);
  w.Frames(1);
  EXPECT_FALSE(comp);
  EXPECT_NE(w.engine.Find("Target"), nullptr);
  EXPECT_EQ(j.back(), "Target:OnDestroy");
}

// Puts a probe with frame hooks and one without on the same object, so any frame call to the
// second would appear as an extra entry.
TEST(Frame, CallsOnlyComponentsThatOverrideAHookInTheDocumentedOrder) {
  Journal j;
  TestWorld w;
  auto& o = w.engine.CreateObject("P");
  o.AddComponent<Probe>(&j);
  o.AddComponent<LifecycleProbe>(&j);  // no per-frame hooks: never called per frame
  // Removes the Awake and OnEnable entries, which were written as the components were added.
  j.clear();
  w.engine.time().fixedDeltaTime = 1.0 / 60.0;
  w.Frames(2);
  // Two components give two Starts, both ahead of the first FixedUpdate. With a fixed step of 1/60
  // s each of the two frames then shows one FixedUpdate, Update and LateUpdate.
  EXPECT_EQ(j, (Journal{"P:Start", "P:Start", "P:FixedUpdate", "P:Update", "P:LateUpdate", "P:FixedUpdate",
                        "P:Update", "P:LateUpdate"}));
}

TEST(Frame, DisablingAComponentDuringUpdateStopsItsUpdateAtOnceWithoutBreakingTheLoop) {
  // Switches another component off from inside its own Update, while the engine is still going
  // through the updates of that frame.
  struct Disabler : engine::Behaviour {
    engine::Ref<engine::Behaviour> victim;
    void Update() override {
      if (victim) victim->SetEnabled(false);
    }
  };
  Journal j;
  TestWorld w;
  // Created in the order A, B, C, so A acts before B has had its turn.
  auto& a = w.engine.CreateObject("A");
  auto& d = a.AddComponent<Disabler>();
  auto& b = w.engine.CreateObject("B");
  d.victim = &b.AddComponent<Probe>(&j);
  auto& c = w.engine.CreateObject("C");
  c.AddComponent<Probe>(&j);
  w.Frames(1);
  // B loses its update in this very frame, not from the next one on. C behind it still gets
  // exactly one, so the loop neither skipped nor repeated an entry.
  EXPECT_EQ(std::count(j.begin(), j.end(), "B:Update"), 0);
  EXPECT_EQ(std::count(j.begin(), j.end(), "C:Update"), 1);
}

}  // namespace
