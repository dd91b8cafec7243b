#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/blueprint.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/input_recorder.h"
#include "platform/engine/local_clock.h"
#include "platform/engine/log.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/physics_service.h"
#include "platform/engine/quality_settings.h"
#include "platform/engine/random.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/scene_registry.h"
#include "platform/engine/time.h"

namespace store {
class ProfileStore;
}

namespace engine {

class AudioOutput;
class Vibrator;
class ScreenPower;
class LinkOpener;
class VideoPlayer;
class AssetCache;
class AppLifetime;

// The device services the engine hands to the game. All must be set.
struct DeviceServices {
  Vibrator* vibrator = nullptr;
  ScreenPower* screen = nullptr;
  LinkOpener* links = nullptr;
  VideoPlayer* video = nullptr;
  AssetCache* assets = nullptr;
  AppLifetime* app = nullptr;
};

struct EngineServices {
  Log* log = nullptr;
  store::ProfileStore* profile = nullptr;
  AudioOutput* audio = nullptr;
  DeviceServices device;
};

// The runtime: the object graph of the current scene and of the objects that survive loads, the frame loop,
// time, routines, scenes, input and the services. The game runs on the thread that calls Step.
//
// One frame, Step(dt):
//   1. a scene load requested in the previous frame is carried out
//   2. jobs posted by other threads run
//   3. input is sampled; interface actions queued by the frontend (clicks, slider drags) run
//   4. fixed steps: FixedUpdate, the physics step, then trigger and collision notifications
//   5. Start for components that have not started, then Update
//   6. routines whose wait is over resume; frame tickers (tweens) advance
//   7. LateUpdate
//   8. the frontend draws; end of frame: pending destroys happen, the profile is written
class Engine {
 public:
  explicit Engine(EngineServices services);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine of this run (static game code such as the ads facade reaches services through it).
  static Engine& current();
  static Engine* currentOrNull();

  // --- objects
  // A new root object of the current scene (or a child of `parent`).
  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
  // Builds the blueprint's tree under `parent` (nullptr: a root of the current scene): every object and
  // component first, inactive, then the tree is shown at once, so components wake with their tree complete.
  GameObject& Spawn(const Blueprint& blueprint, GameObject* parent = nullptr);
  // Takes effect at the end of the frame: OnDisable, then OnDestroy, then the object and its children are
  // gone.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Moves a root object out of the scene so that it survives scene loads.
  void DontDestroyOnLoad(GameObject& object);
  // Root objects: the current scene's, then those that survive loads.
  std::vector<GameObject*> roots() const;
  // First active object with that name (depth first through the roots), or nullptr.
  GameObject* Find(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool include_inactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool include_inactive = false) const;

  // --- scenes
  SceneRegistry& scenes() { return scenes_; }
  // Requests a load for the start of the next frame. An unknown scene is logged and changes nothing.
  bool LoadScene(std::string_view name);
  bool LoadScene(int build_index);
  void ReloadScene();
  const std::string& activeSceneName() const { return active_scene_name_; }
  int activeSceneIndex() const { return active_scene_index_; }
  bool sceneLoadPending() const { return pending_scene_.has_value(); }

  // --- the frame
  // One whole frame: Simulate, then EndFrame (tests and benchmarks; the frontends run the pipeline of
  // app::GameRuntime::Frame, which draws and pumps the services in between).
  void Step(double frame_seconds);
  // Steps 1 to 7 of the frame.
  void Simulate(double frame_seconds);
  // Step 8 after the frontend has drawn: pending destroys happen, the profile is written.
  void EndFrame();
  // The physics of the current scene (the scene's physics world registers itself while it lives).
  void SetPhysics(PhysicsService* physics) { physics_ = physics; }
  PhysicsService* physics() const { return physics_; }
  // Runs after routines each frame (the tweening library advances there).
  void AddFrameTicker(std::function<void()> tick) { tickers_.push_back(std::move(tick)); }
  // Queues an action of the frontend (a click, a slider drag) to run after input sampling in the next frame.
  void PostInputAction(std::function<void()> action) { input_actions_.push_back(std::move(action)); }
  void ApplicationPause(bool paused);
  void ApplicationQuit();
  // While set, the frontend reports what it does to the game besides queued input (a recording).
  void SetInputRecorder(InputRecorder* recorder) { input_recorder_ = recorder; }
  InputRecorder* inputRecorder() const { return input_recorder_; }

  // --- services
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Input& input() { return input_; }
  RoutineScheduler& routines() { return routines_; }
  MainThreadQueue& mainThread() { return main_thread_; }
  Log& log() const { return *services_.log; }
  store::ProfileStore& profile() const { return *services_.profile; }
  AudioOutput& audio() const { return *services_.audio; }
  const DeviceServices& device() const { return services_.device; }
  QualitySettings& quality() { return quality_; }
  LocalClock& clock() { return clock_; }
  Random& random() { return random_; }
  // Opens an http, https or mailto link through the device; anything else is logged and refused.
  bool OpenURL(std::string_view url);

  // --- used by GameObject and Behaviour
  void OnComponentAttached(Component& component);
  void OnActiveChanged(GameObject& object, bool was_active_in_hierarchy);
  void OnEnabledChanged(Component& component);
  void Reparent(GameObject& object, GameObject* new_parent);
  bool building() const { return building_; }

 private:
  enum List { kUpdateList, kFixedList, kLateList };

  void WakeAndEnable(Component& c);
  void Disable(Component& c);
  void ActivateTree(GameObject& object);
  void DeactivateTree(GameObject& object);
  void Register(Component& c);
  void Unregister(Component& c);
  template <void (Component::*Hook)()>
  void RunList(List list);
  // Drops the gaps that disabled components left in the per-frame lists.
  void CompactLists();
  void RunStarts();
  void CarryOutSceneLoad();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void NotifyDestroy(GameObject& object);
  void ProcessDestroys();
  std::unique_ptr<GameObject> Detach(GameObject& object);
  // Visits every object depth first through the roots (inactive subtrees only when asked) until `f` answers
  // false. `f` only looks: whatever changes the tree (a notification) runs after the walk, on what it
  // gathered, so that nothing is walked while it moves.
  template <class F>
  void ForEachObject(F&& f, bool include_inactive) const;
  template <class F>
  static bool WalkTree(GameObject& object, F& f, bool include_inactive);
  static std::vector<Ref<GameObject>> Children(const GameObject& object);
  // The components receiving notifications now, as a snapshot (a notification may change the tree).
  std::vector<Ref<Component>> LiveComponents() const;

  EngineServices services_;
  Time time_;
  Input input_;
  RoutineScheduler routines_{time_};
  MainThreadQueue main_thread_;
  QualitySettings quality_;
  LocalClock clock_{time_};
  SceneRegistry scenes_;

  ObjectList scene_roots_;
  ObjectList persistent_roots_;
  // Enabled components whose type overrides Update / FixedUpdate / LateUpdate, in the order they were
  // enabled. A disabled one leaves nullptr, closed once the list is no longer being walked (at most once a
  // walk), so disabling many components in one frame stays linear.
  std::vector<Component*> lists_[3];
  std::size_t gaps_[3] = {0, 0, 0};
  int iterating_ = 0;
  std::vector<Ref<Component>> pending_start_;
  std::vector<Ref<GameObject>> pending_destroy_objects_;
  std::vector<Ref<Component>> pending_destroy_components_;

  std::optional<int> pending_scene_;
  std::string active_scene_name_;
  int active_scene_index_ = -1;
  bool building_ = false;
  bool unloading_ = false;  // the old scene is being torn down: new roots made now go with it

  double fixed_accumulator_ = 0;
  PhysicsService* physics_ = nullptr;
  Random random_;
  std::vector<std::function<void()>> tickers_;
  std::vector<std::function<void()>> input_actions_;
  InputRecorder* input_recorder_ = nullptr;
};

template <class F>
bool Engine::WalkTree(GameObject& object, F& f, bool include_inactive) {
  if (!include_inactive && !object.activeSelf()) return true;
  if (!f(object)) return false;
  for (const auto& child : object.children_.items())
    if (!WalkTree(*child, f, include_inactive)) return false;
  return true;
}

template <class F>
void Engine::ForEachObject(F&& f, bool include_inactive) const {
  for (const auto* roots : {&scene_roots_, &persistent_roots_})
    for (const auto& root : roots->items())
      if (!WalkTree(*root, f, include_inactive)) return;
}

template <class T>
T* Engine::FindObjectOfType(bool include_inactive) const {
  T* found = nullptr;
  ForEachObject(
      [&](GameObject& o) {
        found = o.GetComponent<T>();
        return found == nullptr;
      },
      include_inactive);
  return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool include_inactive) const {
  std::vector<T*> found;
  ForEachObject(
      [&](GameObject& o) {
        for (const auto& c : o.components())
          if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return true;
      },
      include_inactive);
  return found;
}

}  // namespace engine
