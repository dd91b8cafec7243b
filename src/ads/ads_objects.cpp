/*
 * Creates one scene object for each of the two components and returns references to the
 * components, not to the objects that hold them.
 */
#include "ads/ads_objects.h"

#include "ads/ad_mob_manager.h"
#include "ads/fb_analytics.h"
#include "platform/engine/engine.h"

AdManagerObjects AddAdManagerObjects(engine::Engine& engine) {
  auto& manager = engine.CreateObject("AdMobManager").AddComponent<AdMobManager>();
  auto& analytics = engine.CreateObject("FbAnalytics").AddComponent<FbAnalytics>();
  return {manager, analytics};
}
