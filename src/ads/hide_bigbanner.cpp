/*
 * Passes each enabling on to the static ad functions; disabling does not bring the banner back.
 */
#include "ads/hide_bigbanner.h"

#include "ads/nimbo_ads_manager.h"

void HideBigbanner::OnEnable() {
  NimboAdsManager::HideLargeBanner();
}
