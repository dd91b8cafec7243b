#pragma once

namespace engine {
class Engine;
}
class AdMobManager;
class FbAnalytics;

struct AdManagerObjects {
  AdMobManager& adManager;
  FbAnalytics& analytics;
};

// Adds the objects "AdMobManager" and "FbAnalytics" to the scene being built. The first of each survives
// every later scene load; a copy made by a later scene destroys itself when it wakes. The manager's ad unit
// ids and RequiredRewardedInter keep their defaults unless the scene sets them on the returned component.
AdManagerObjects AddAdManagerObjects(engine::Engine& engine);
