#pragma once

namespace shooter {

// What the game does when things happen to the player. The mission controller implements it; the kit calls
// it and includes nothing of the game.
class PlayerHooks {
 public:
  virtual ~PlayerHooks() = default;
  // The player has died: once per death.
  virtual void OnPlayerDied() = 0;
  // After every hit the player takes while alive. The game's revive rule runs here: returning true when
  // hpAfter is 0 cancels the death this time (the game then heals the player, or kills it with Kill()).
  virtual bool OnPlayerDamaged(float /*damage*/, float /*hpBefore*/, float /*hpAfter*/) { return false; }
  // The camera's heading when the mission starts, in degrees (positive turns right).
  virtual float StartHeading() = 0;
};

}  // namespace shooter
