#include "platform/engine/engine.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "platform/engine/device.h"
#include "platform/store/profile_store.h"

namespace engine {
namespace {

// Set by the constructor and cleared by the destructor only if it still points to that engine, so
// the last engine built is the current one.
Engine* g_current = nullptr;

// Control characters of a refused link are not written to the log as they are.
std::string Printable(std::string_view text) {
  // Caps the log entry at 200 bytes, however long the link is.
  std::string out(text.substr(0, 200));
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
  // compare below 0x20 and be replaced. With it, a tab (0x09) becomes '?' and 0xC3 stays.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  return out;
}

}  // namespace

Engine::Engine(EngineServices services) : services_(services) {
  assert(services_.log && services_.profile && services_.audio);
  g_current = this;
}

Engine::~Engine() {
  // The app is ending: every object gets OnDisable and OnDestroy, as at a scene load.
  for (auto* roots : {&scene_roots_, &persistent_roots_}) {
    std::vector<Ref<GameObject>> snapshot;
    for (auto& r : roots->items()) snapshot.emplace_back(r.get());
    for (auto& r : snapshot)
      if (r) NotifyDestroy(*r);
  }
  pending_start_.clear();
  scene_roots_.Clear();
  persistent_roots_.Clear();
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
  assert(g_current && "no engine is running");
  return *g_current;
}

Engine* Engine::currentOrNull() {
  return g_current;
}

// ---------------------------------------------------------------------------------------------- objects

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  // Nothing wakes under a parent that is being destroyed (an OnDestroy that makes a child), nor in a scene
  // that is being unloaded: the object goes with it without a single notification.
  if ((parent && parent->destroy_pending_) || (!parent && unloading_)) {
    log().Write("CreateObject: '" + ref.name() + "' was made while " +
                (parent ? "'" + parent->name() + "' is being destroyed" : std::string("the scene unloads")) +
                "; it goes with it and never wakes (create it from a later frame, or elsewhere)");
    ref.destroy_pending_ = true;
  }
  if (parent) {
    object->parent_ = parent;
    parent->children_.Add(std::move(object));
  } else {
    scene_roots_.Add(std::move(object));
  }
  return ref;
}

GameObject& Engine::Spawn(const Blueprint& blueprint, GameObject* parent) {
  // Recursive, so a child is built completely before its next sibling. The object stays inactive
  // meanwhile, so the components added to it do not wake.
  std::function<GameObject&(const Blueprint&, GameObject*)> build = [&](const Blueprint& b,
                                                                        GameObject* under) -> GameObject& {
    GameObject& o = CreateObject(b.name, under);
    o.active_self_ = false;  // shown once the whole tree is in place
    o.SetTag(b.tag);
    o.transform().localPosition = b.position;
    o.transform().SetLocalEulerAngles(b.euler);
    o.transform().localScale = b.scale;
    for (const auto& add : b.components) add(o);
    // The flag is written directly, without SetActive: the root is still hidden, so no child can
    // change its state in the hierarchy yet. A child with active false stays asleep when the root
    // is shown.
    for (const Blueprint& child : b.children) build(child, &o).active_self_ = child.active;
    return o;
  };
  GameObject& root = build(blueprint, parent);
  // Wakes the whole tree through OnActiveChanged. During a scene build this only sets the flag,
  // and under a hidden parent nothing wakes until that parent is shown.
  if (blueprint.active) root.SetActive(true);
  return root;
}

void Engine::Destroy(GameObject& object) {
  // Queuing the same object twice, or a child along with its parent, is harmless: once the first
  // destroy has freed it, the remaining Ref tests false.
  pending_destroy_objects_.emplace_back(&object);
}
void Engine::Destroy(Component& component) {
  pending_destroy_components_.emplace_back(&component);
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  if (object.persistent_) return;
  if (object.parent_) {
    log().Write("DontDestroyOnLoad only works for root objects: '" + object.name() + "'");
    return;
  }
  std::unique_ptr<GameObject> owned = scene_roots_.Take(object);
  if (!owned) return;
  persistent_roots_.Add(std::move(owned));
  object.persistent_ = true;
}

std::vector<GameObject*> Engine::roots() const {
  std::vector<GameObject*> all;
  all.reserve(scene_roots_.size() + persistent_roots_.size());
  for (auto& r : scene_roots_.items()) all.push_back(r.get());
  for (auto& r : persistent_roots_.items()) all.push_back(r.get());
  return all;
}

GameObject* Engine::Find(std::string_view name) const {
  GameObject* found = nullptr;
  ForEachObject(
      [&](GameObject& o) {
        if (o.name() == name) found = &o;
        return found == nullptr;
      },
      false);
  return found;
}

std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
  ObjectList& siblings =
      object.parent_ ? object.parent_->children_ : (object.persistent_ ? persistent_roots_ : scene_roots_);
  return siblings.Take(object);
}

void Engine::Reparent(GameObject& object, GameObject* new_parent) {
  if (object.destroy_pending_ || (new_parent && new_parent->destroy_pending_)) {
    log().Write("SetParent refused: '" + object.name() + "' " +
                (object.destroy_pending_
                     ? "is being destroyed"
                     : "would go under '" + new_parent->name() + "', which is being destroyed"));
    return;
  }
  const bool was = object.activeInHierarchy();
  std::unique_ptr<GameObject> owned = Detach(object);
  if (!owned) return;
  object.parent_ = new_parent;
  object.persistent_ = false;
  if (new_parent)
    new_parent->children_.Add(std::move(owned));
  else
    scene_roots_.Add(std::move(owned));
  OnActiveChanged(object, was);
}

// ------------------------------------------------------------------------------------------- lifecycle

void Engine::OnComponentAttached(Component& component) {
  if (component.owner_->destroy_pending_) {
    component.destroy_pending_ = true;  // added to a doomed object: never wakes, never notified
    return;
  }
  // During a scene build nothing wakes here; CarryOutSceneLoad activates the finished roots
  // instead.
  if (!building_ && component.owner_->activeInHierarchy()) WakeAndEnable(component);
}

// The caller reads the old state before its change and passes it in. Only a real flip acts:
// setting the flag of an object under a hidden parent gives false before and after, so no hook
// runs.
void Engine::OnActiveChanged(GameObject& object, bool was_active_in_hierarchy) {
  if (building_) return;
  const bool now = object.activeInHierarchy();
  if (now && !was_active_in_hierarchy) ActivateTree(object);
  if (!now && was_active_in_hierarchy) DeactivateTree(object);
}

void Engine::OnEnabledChanged(Component& component) {
  if (building_) return;
  if (component.enabled())
    WakeAndEnable(component);
  else
    Disable(component);
}

// Awake runs once in a component's life, at its first time active in the hierarchy, even if the
// component is disabled. Registration and OnEnable follow only if it is enabled.
void Engine::WakeAndEnable(Component& c) {
  if (c.destroy_pending_ || !c.owner_->activeInHierarchy()) return;
  if (!c.awoken_) {
    // Set before the call, so that an Awake which toggles its own component does not run a second
    // time.
    c.awoken_ = true;
    c.Awake();
  }
  // Everything is checked again because Awake may have disabled the component, hidden its object
  // or already made it live through a nested call.
  if (c.live_ || c.destroy_pending_ || !c.enabled() || !c.owner_->activeInHierarchy()) return;
  // Set before OnEnable, so that an OnEnable which disables its own component is undone properly
  // by Disable.
  c.live_ = true;
  Register(c);
  c.OnEnable();
}

void Engine::Disable(Component& c) {
  // live_ pairs the hooks: OnDisable runs only after the component went live, and repeated calls
  // do nothing.
  if (!c.live_) return;
  c.live_ = false;
  Unregister(c);
  c.OnDisable();
}

void Engine::ActivateTree(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  // Walks by index because Awake may add components and reallocate the vector. A component added
  // that way has usually woken already, and WakeAndEnable then does nothing more.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    WakeAndEnable(*object.components_[i]);
    if (!object.activeInHierarchy()) return;  // a wake step hid its own object
  }
  // A child freed or moved away by an earlier hook is skipped. A child hidden by its own flag
  // returns at the first check of the recursive call.
  for (const Ref<GameObject>& child : Children(object))
    if (child && child->parent_ == &object) ActivateTree(*child);
}

void Engine::DeactivateTree(GameObject& object) {
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    // Comes before StopAll, so that a routine which OnDisable starts for this component is stopped
    // as well.
    Disable(c);
    routines_.StopAll(&c);  // routines stop with their object, not with their component
  }
  for (const Ref<GameObject>& child : Children(object))
    if (child && child->parent_ == &object && child->activeSelf()) DeactivateTree(*child);
}

// A wake or disable step may add, move or remove children: the tree walks go over a copy.
std::vector<Ref<GameObject>> Engine::Children(const GameObject& object) {
  std::vector<Ref<GameObject>> children;
  children.reserve(object.children_.size());
  for (const auto& child : object.children_.items()) children.emplace_back(child.get());
  return children;
}

void Engine::Register(Component& c) {
  // The order must match enum List, because l indexes both this array and lists_.
  const unsigned bits[3] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate};
  for (int l = 0; l < 3; ++l) {
    if (!(c.hooks_ & bits[l])) continue;
    // The slot is remembered so that Unregister can clear it without a search; -1 means not in
    // that list.
    c.list_index_[l] = static_cast<int>(lists_[l].size());
    lists_[l].push_back(&c);
  }
  // A component that is enabled again keeps started_, so Start does not run twice.
  if (c.started_) return;
  // Without a Start hook the component counts as started at once; otherwise RunList would skip it
  // forever.
  if (c.hooks_ & kHookStart)
    pending_start_.emplace_back(&c);
  else
    c.started_ = true;
}

void Engine::Unregister(Component& c) {
  bool crowded = false;
  for (int l = 0; l < 3; ++l) {
    if (c.list_index_[l] < 0) continue;
    lists_[l][static_cast<std::size_t>(c.list_index_[l])] = nullptr;
    c.list_index_[l] = -1;
    ++gaps_[l];
    crowded = crowded || gaps_[l] * 2 > lists_[l].size();
  }
  // Outside the frame's walks the gaps wait for the next one, unless they outnumber the components (so
  // lists that are not walked, between frames, stay bounded too).
  if (crowded && iterating_ == 0) CompactLists();
}

void Engine::CompactLists() {
  for (int l = 0; l < 3; ++l) {
    if (gaps_[l] == 0) continue;
    std::erase(lists_[l], nullptr);
    for (std::size_t i = 0; i < lists_[l].size(); ++i) lists_[l][i]->list_index_[l] = static_cast<int>(i);
    gaps_[l] = 0;
  }
}

template <void (Component::*Hook)()>
void Engine::RunList(List list) {
  ++iterating_;
  const std::vector<Component*>& components = lists_[list];
  // Components enabled during the walk are appended and wait for the next frame.
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components[i];
    if (c && c->started_) (c->*Hook)();
  }
  --iterating_;
  if (iterating_ == 0) CompactLists();
}

void Engine::RunStarts() {
  ++iterating_;
  // The size is read on each turn, so a component woken by another's Start gets its own Start in
  // the same pass.
  for (std::size_t i = 0; i < pending_start_.size(); ++i) {
    Component* c = pending_start_[i].get();
    if (c && c->live_ && !c->started_) {
      // Set before the call, so a Start that disables and enables its component does not queue it
      // again. A duplicate entry from an earlier toggle is skipped for the same reason.
      c->started_ = true;
      c->Start();
    }
  }
  // Components disabled before their Start stay queued and get it once they are live again.
  std::erase_if(pending_start_, [](const Ref<Component>& r) { return !r || r->started_; });
  --iterating_;
  if (iterating_ == 0) CompactLists();
}

// ------------------------------------------------------------------------------------------- destroying

void Engine::NotifyDestroy(GameObject& object) {
  // Nothing in the doomed subtree may wake or enable again while it goes.
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.destroy_pending_ = true;
    for (auto& c : o.components_) c->destroy_pending_ = true;
    for (auto& child : o.children_.items()) mark(*child);
  };
  mark(object);
  std::function<void(GameObject&)> disable = [&](GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Disable(*o.components_[i]);
      routines_.StopAll(o.components_[i].get());
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) disable(*o.children_.items()[i]);
  };
  disable(object);
  std::function<void(GameObject&)> destroy = [&](GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i)
      if (o.components_[i]->awoken_) o.components_[i]->OnDestroy();
    for (std::size_t i = 0; i < o.children_.size(); ++i) destroy(*o.children_.items()[i]);
  };
  destroy(object);
}

void Engine::DestroyNow(GameObject& object) {
  NotifyDestroy(object);
  std::unique_ptr<GameObject> owned = Detach(object);  // freed here: Refs to it now test false
}

void Engine::DestroyComponentNow(Component& component) {
  // Marked first, so that OnDisable cannot bring the component back to life.
  component.destroy_pending_ = true;
  Disable(component);
  routines_.StopAll(&component);
  if (component.awoken_) component.OnDestroy();
  auto& list = component.owner_->components_;
  // Frees the component, so the reference passed in is dead from here on.
  std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

void Engine::ProcessDestroys() {
  // Repeats because OnDisable and OnDestroy may queue further destroys, which then happen in the
  // same call.
  while (!pending_destroy_objects_.empty() || !pending_destroy_components_.empty()) {
    // The batch is moved out so that hooks can append to the member lists while it is walked.
    auto components = std::move(pending_destroy_components_);
    auto objects = std::move(pending_destroy_objects_);
    pending_destroy_components_.clear();
    pending_destroy_objects_.clear();
    for (auto& c : components)
      if (c) DestroyComponentNow(*c);
    for (auto& o : objects)
      if (o) DestroyNow(*o);
  }
}

// ---------------------------------------------------------------------------------------------- scenes

bool Engine::LoadScene(std::string_view name) {
  const SceneRegistry::Entry* entry = scenes_.Find(name);
  if (!entry) {
    log().Write("LoadScene: there is no scene named '" + std::string(name) + "'");
    return false;
  }
  // Only the index is kept, so a later valid request before the next frame replaces this one,
  // while a failed one leaves it standing.
  pending_scene_ = entry->index;
  return true;
}

bool Engine::LoadScene(int build_index) {
  if (!scenes_.Find(build_index)) {
    log().Write("LoadScene: there is no scene with build index " + std::to_string(build_index));
    return false;
  }
  pending_scene_ = build_index;
  return true;
}

void Engine::ReloadScene() {
  // The index is -1 until the first scene has loaded, and then there is nothing to reload.
  if (active_scene_index_ >= 0) LoadScene(active_scene_index_);
}

void Engine::CarryOutSceneLoad() {
  const SceneRegistry::Entry* entry = scenes_.Find(*pending_scene_);
  pending_scene_.reset();
  if (!entry) return;

  std::vector<Ref<GameObject>> old_roots;
  for (auto& r : scene_roots_.items()) old_roots.emplace_back(r.get());
  unloading_ = true;
  for (auto& r : old_roots)
    if (r) NotifyDestroy(*r);
  {
    // Out of the scene first, then freed in order.
    std::vector<std::unique_ptr<GameObject>> doomed =
        scene_roots_.TakeIf([](const GameObject& r) { return r.destroyPending(); });
    for (auto& r : doomed) r.reset();
  }
  ProcessDestroys();
  unloading_ = false;
  profile().RefreshBackup();  // a restore after damage starts from the last scene change, not the last start

  active_scene_name_ = entry->name;
  active_scene_index_ = entry->index;
  // Every scene starts in normal time, whatever the last one left (a paused or ended mission).
  time_.timeScale = 1.0;
  time_.fixedDeltaTime = Time::kDefaultFixedDeltaTime;
  const std::size_t first_new = scene_roots_.items().size();
  building_ = true;
  entry->build(*this);
  building_ = false;

  // A wake step may move its root out of the scene (DontDestroyOnLoad), so walk a snapshot.
  std::vector<Ref<GameObject>> new_roots;
  const auto& built = scene_roots_.items();
  for (std::size_t i = first_new; i < built.size(); ++i) new_roots.emplace_back(built[i].get());
  for (auto& r : new_roots)
    if (r) ActivateTree(*r);
}

// ----------------------------------------------------------------------------------------------- frame

void Engine::Step(double frame_seconds) {
  Simulate(frame_seconds);
  EndFrame();
}

void Engine::Simulate(double frame_seconds) {
  time_.BeginFrame(frame_seconds);
  // A hitch advances game time (and so the fixed steps) by the longest frame only: the catch-up stays
  // bounded, and the time it leaves out is said, not lost silently.
  if (frame_seconds > time_.maximumDeltaTime) {
    char line[128];
    std::snprintf(line, sizeof line, "Long frame of %.3f s: game time advanced %.3f s, %.3f s dropped",
                  frame_seconds, time_.maximumDeltaTime, frame_seconds - time_.maximumDeltaTime);
    log().Write(line);
  }

  // 1. Scene load requested in the previous frame.
  if (pending_scene_) CarryOutSceneLoad();

  // 2. Jobs other threads handed to the frame loop.
  main_thread_.RunPending();

  // 3. Input, then the frontend's interface actions (they see this frame's input).
  input_.Sample();
  auto actions = std::move(input_actions_);
  input_actions_.clear();
  for (auto& action : actions) action();

  // 4. Fixed steps on scaled time; components get Start before their first FixedUpdate.
  fixed_accumulator_ += time_.deltaTime;
  bool started_for_fixed = false;
  while (time_.fixedDeltaTime > 0 && fixed_accumulator_ + 1e-12 >= time_.fixedDeltaTime) {
    if (!started_for_fixed) {
      RunStarts();
      started_for_fixed = true;
    }
    fixed_accumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    RunList<&Component::FixedUpdate>(kFixedList);
    if (physics_) {
      physics_->Simulate(time_.fixedDeltaTime);
      physics_->DeliverContacts();
    }
    time_.inFixedStep = false;
  }
  time_.fixedStepFraction =
      time_.fixedDeltaTime > 0 ? std::clamp(fixed_accumulator_ / time_.fixedDeltaTime, 0.0, 1.0) : 0.0;

  // 5. Start, then Update.
  RunStarts();
  RunList<&Component::Update>(kUpdateList);

  // 6. Routines, then tweens.
  routines_.ResumeReady();
  for (auto& tick : tickers_) tick();

  // 7. LateUpdate.
  RunList<&Component::LateUpdate>(kLateList);
}

void Engine::EndFrame() {
  // 8. (The frontend has drawn.) End of frame.
  ProcessDestroys();
  profile().CommitInBackground();  // the store's writer thread saves the frame's changes
}

std::vector<Ref<Component>> Engine::LiveComponents() const {
  std::vector<Ref<Component>> live;
  ForEachObject(
      [&](GameObject& o) {
        for (const auto& c : o.components_)
          if (c->live_) live.emplace_back(c.get());
        return true;
      },
      false);
  return live;
}

void Engine::ApplicationPause(bool paused) {
  // live_ is tested again because an earlier callback may have disabled a component in the
  // snapshot.
  for (const Ref<Component>& c : LiveComponents())
    if (c && c->live_) c->OnApplicationPause(paused);
  profile().Commit();
}

void Engine::ApplicationQuit() {
  for (const Ref<Component>& c : LiveComponents())
    if (c && c->live_) c->OnApplicationQuit();
  // Comes after the callbacks, so that profile changes they make are part of the commit.
  profile().Commit();
}

// True means the link was handed to the device, not that something opened.
bool Engine::OpenURL(std::string_view url) {
  if (!IsOpenableLink(url)) {
    log().Write("Refused to open link \"" + Printable(url) +
                "\": only http, https and mailto links are opened");
    return false;
  }
  services_.device.links->Open(std::string(url));
  return true;
}

}  // namespace engine
