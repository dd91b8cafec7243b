#pragma once

namespace engine {

// The physics of the current scene as the frame loop sees it. The frame runs, for each fixed step:
// FixedUpdate on every component, then Simulate(fixedDeltaTime) once, then DeliverContacts(), which hands
// trigger and collision notifications to components (they may create and destroy objects there).
class PhysicsService {
 public:
  virtual ~PhysicsService() = default;
  virtual void Simulate(double fixed_step) = 0;
  virtual void DeliverContacts() = 0;
};

}  // namespace engine
