/*
 * Checks what happens to an engine's ordered lists when entries leave them: siblings under a
 * parent or at the root, and the behaviours updated each frame. The parameterised cases build six
 * objects in a fresh world, run a frame, remove or disable some, run another frame and compare
 * what is left by name. Surviving siblings are then moved elsewhere, and some tickers re-enabled,
 * since a stale position left by a removal may show up only at the next change. Behaviours write
 * into a journal owned by the test through a raw pointer, which makes the order of calls
 * comparable as text.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

using Journal = std::vector<std::string>;
using testing_support::TestWorld;

std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
  std::vector<std::string> names;
  for (auto* o : objects) names.push_back(o->name());
  return names;
}

std::vector<std::string> ChildNames(const engine::GameObject& parent) {
  std::vector<std::string> names;
  for (const auto& c : parent.children()) names.push_back(c->name());
  return names;
}

// The order of the indices in destroyed is also the order of the Destroy calls, so {5, 4, 3} and
// {3, 4, 5} would be different cases; remaining keeps the order of creation.
struct SiblingCase {
  const char* name;
  bool under_parent;
  std::vector<int> destroyed;  // of siblings "0".."5", all in one frame
  std::vector<std::string> remaining;
};

class DestroyingSiblings : public ::testing::TestWithParam<SiblingCase> {};

TEST_P(DestroyingSiblings, LeavesTheOthersInOrderAndMovable) {
  const SiblingCase& c = GetParam();
  TestWorld w;
  // A null parent makes the six objects roots, so one test body covers both kinds of list.
  engine::GameObject* parent = c.under_parent ? &w.engine.CreateObject("P") : nullptr;
  std::vector<engine::GameObject*> made;
  for (int i = 0; i < 6; ++i) made.push_back(&w.engine.CreateObject(std::to_string(i), parent));
  w.Frames(1);
  for (int i : c.destroyed) w.engine.Destroy(*made[static_cast<std::size_t>(i)]);
  w.Frames(1);

  // Reads the list under test afresh at each call. Among the roots, the object that the survivors
  // move to is a root itself and has to be left out; any further root would fail the comparison.
  auto siblings = [&] {
    if (parent) return ChildNames(*parent);
    std::vector<std::string> roots = Names(w.engine.roots());
    std::erase(roots, "Other");
    return roots;
  };
  ASSERT_EQ(siblings(), c.remaining);
  if (parent) {
    ASSERT_EQ(parent->childCount(), c.remaining.size());
    // Positions must close up along with the list: with 0, 2 and 4 destroyed, "3" goes from index
    // 3 to index 1 and has to report 1.
    for (std::size_t i = 0; i < c.remaining.size(); ++i) {
      ASSERT_EQ(parent->GetChild(i)->name(), c.remaining[i]);
      EXPECT_EQ(parent->GetChild(i)->siblingIndex(), i);
    }
    EXPECT_EQ(parent->GetChild(c.remaining.size()), nullptr);
  }
  if (c.remaining.empty()) return;

  // Every survivor can still leave its list: each one moves under another object in turn.
  auto& other = w.engine.CreateObject("Other");
  std::vector<std::string> moved;
  for (const std::string& name : c.remaining) {
    engine::GameObject* o = parent ? parent->Find(name) : w.engine.Find(name);
    ASSERT_NE(o, nullptr) << name;
    o->SetParent(&other);
    moved.push_back(name);
    // Compared after each move, so a removal that takes out the wrong neighbour fails at that
    // step. A new child goes to the end.
    EXPECT_EQ(ChildNames(other), moved);
  }
  EXPECT_TRUE(siblings().empty());
  // A list emptied by moves must still accept a new entry.
  w.engine.CreateObject("late", parent);
  EXPECT_EQ(siblings(), std::vector<std::string>{"late"});
}

INSTANTIATE_TEST_SUITE_P(Engine, DestroyingSiblings,
                         ::testing::Values(SiblingCase{"FirstChild", true, {0}, {"1", "2", "3", "4", "5"}},
                                           SiblingCase{"LastChild", true, {5}, {"0", "1", "2", "3", "4"}},
                                           SiblingCase{"EveryOtherChild", true, {0, 2, 4}, {"1", "3", "5"}},
                                           SiblingCase{
                                               "TrailingChildrenInReverse", true, {5, 4, 3}, {"0", "1", "2"}},
                                           SiblingCase{"MostChildren", true, {1, 2, 3, 4, 5}, {"0"}},
                                           SiblingCase{"AllChildren", true, {3, 0, 5, 1, 4, 2}, {}},
                                           SiblingCase{"EveryOtherRoot", false, {1, 3, 5}, {"0", "2", "4"}},
                                           SiblingCase{"MostRoots", false, {0, 1, 2, 4, 5}, {"3"}}),
                         [](const ::testing::TestParamInfo<SiblingCase>& info) { return info.param.name; });

// An object destroyed earlier in the same frame is gone from its parent by the time the next one hears.
TEST(DestroyingSiblings, EachSeesTheListWithoutTheOnesAlreadyGone) {
  struct ReadsSiblings : engine::Behaviour {
    explicit ReadsSiblings(Journal* seen) : seen_(seen) {}
    // Has to run while the object is still linked to its parent: each expected line includes the
    // caller's own name.
    void OnDisable() override {
      std::string line = name() + " sees";
      for (const auto& c : gameObject().parent()->children()) line += " " + c->name();
      seen_->push_back(line);
    }
    Journal* seen_;
  };
  // Declared before the world and so destroyed after it: B and D survive the test body and still
  // hold a pointer to this journal while the world is torn down.
  Journal seen;
  TestWorld w;
  auto& p = w.engine.CreateObject("P");
  for (const char* name : {"A", "B", "C", "D", "E"}) p.CreateChild(name).AddComponent<ReadsSiblings>(&seen);
  w.Frames(1);
  for (const char* name : {"A", "C", "E"}) w.engine.Destroy(*p.Find(name));
  w.Frames(1);
  // C no longer sees A, while E, destroyed in the same batch but not yet reached, is still listed
  // for both.
  EXPECT_EQ(seen, (Journal{"A sees A B C D E", "C sees B C D E", "E sees B D E"}));
  EXPECT_EQ(ChildNames(p), (std::vector<std::string>{"B", "D"}));
}

struct Ticker : engine::Behaviour {
  explicit Ticker(Journal* journal) : journal_(journal) {}
  void Update() override { journal_->push_back(name()); }
  Journal* journal_;
};

struct DispatchCase {
  const char* name;
  // Acts on tickers A..F between two frames.
  std::function<void(std::vector<Ticker*>&)> act;
  Journal updated_next_frame;
};

class UpdateOrder : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(UpdateOrder, SkipsDisabledTickersAndKeepsTheOrderOfEnabling) {
  Journal j;
  TestWorld w;
  std::vector<Ticker*> tickers;
  for (const char* name : {"A", "B", "C", "D", "E", "F"})
    tickers.push_back(&w.engine.CreateObject(name).AddComponent<Ticker>(&j));
  w.Frames(1);
  GetParam().act(tickers);
  // Drops what the first frame wrote, so that the comparison covers just the frame after the
  // changes.
  j.clear();
  w.Frames(1);
  EXPECT_EQ(j, GetParam().updated_next_frame);
}

INSTANTIATE_TEST_SUITE_P(Engine, UpdateOrder,
                         ::testing::Values(DispatchCase{"DisablingAFew",
                                                        [](std::vector<Ticker*>& t) {
                                                          t[1]->SetEnabled(false);
                                                          t[3]->SetEnabled(false);
                                                        },
                                                        Journal{"A", "C", "E", "F"}},
                                           DispatchCase{"ReenablingGoesLast",
                                                        [](std::vector<Ticker*>& t) {
                                                          t[1]->SetEnabled(false);
                                                          t[3]->SetEnabled(false);
                                                          // B returns at the end, not to its old place between
                                                          // A and C; E then leaves a list whose order has
                                                          // already changed.
                                                          t[1]->SetEnabled(true);
                                                          t[4]->SetEnabled(false);
                                                        },
                                                        Journal{"A", "C", "F", "B"}},
                                           // Past half disabled the list closes at once; later changes
                                           // must still find their own place in it.
                                           DispatchCase{"DisablingMostThenMore",
                                                        [](std::vector<Ticker*>& t) {
                                                          // Four of the six go, leaving E and F. F then
                                                          // leaves, C joins behind E, E leaves and A joins,
                                                          // which gives C, A.
                                                          for (int i : {0, 2, 3, 1}) t[i]->SetEnabled(false);
                                                          t[5]->SetEnabled(false);
                                                          t[2]->SetEnabled(true);
                                                          t[4]->SetEnabled(false);
                                                          t[0]->SetEnabled(true);
                                                        },
                                                        Journal{"C", "A"}},
                                           DispatchCase{"HidingObjects",
                                                        [](std::vector<Ticker*>& t) {
                                                          // Hiding an object takes its ticker out just as
                                                          // disabling does: F stays out, and A comes back
                                                          // behind E.
                                                          t[0]->gameObject().SetActive(false);
                                                          t[5]->gameObject().SetActive(false);
                                                          t[0]->gameObject().SetActive(true);
                                                        },
                                                        Journal{"B", "C", "D", "E", "A"}}),
                         [](const ::testing::TestParamInfo<DispatchCase>& info) { return info.param.name; });

}  // namespace
