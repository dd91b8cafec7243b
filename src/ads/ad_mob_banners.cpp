// The two banner slots. A show replaces the slot's banner with a freshly loaded one (the SDK displays a
// banner once it has loaded); a hide destroys it; a banner that loads while its slot is hiding is destroyed.
#include <string>

#include "ads/ad_mob_manager.h"
#include "platform/adsdk/banner_view.h"
#include "platform/engine/engine.h"

namespace {

// Both slots run the same code and differ only in these texts and the members Slot picks. The two
// tables are filled by position, so a new field needs an entry at the same place in each.
struct BannerTexts {
  const char* show_before_init;
  const char* load_before_init;
  const char* request;  // written to the engine log without the manager's prefix
  const char* loaded;
  const char* hidden_on_load;
  const char* failed;
  const char* opened;
  const char* closed;
};

constexpr BannerTexts kBannerTexts{
    "BannerShow! AdMob is Not Initialized yet.",
    "BannerLoad! AdMob is Not Initialized yet.",
    "<color=red>===================Banner Request==================</color>",
    "HandleBannerAdLoaded event received",
    "HandleBannerAdHide Call Received",
    "HandleFailedToReceiveBannerAd event received with message: ",
    "HandleBannerAdOpened event received",
    "HandleBannerAdClosed event received",
};

constexpr BannerTexts kLargeBannerTexts{
    "LargeBannerShow! AdMob is Not Initialized yet.",
    "LargeBannerLoad! AdMob is Not Initialized yet.",
    "<color=red>===================Large Rectangele Banner Request==================</color>",
    "HandleLargeBannerAdLoaded event received",
    "HandleLargeBannerAdHide Call Received",
    "HandleFailedToReceiveLargeBannerAd event received with message: ",
    "HandleLargeBannerAdOpened event received",
    "HandleLargeBannerAdClosed event received",
};

}  // namespace

// References into the manager, not copies: writing slot.view or slot.status changes the manager's
// own member. Build one with Slot while the lock is held and do not keep it past the call; the
// loaded handler stores the kind instead.
struct AdMobManager::BannerSlot {
  const std::string& unitId;
  std::unique_ptr<adsdk::BannerView>& view;
  BannerStatus& status;
  const BannerTexts& texts;
};

AdMobManager::BannerSlot AdMobManager::Slot(BannerKind kind) {
  if (kind == BannerKind::Banner) return {bannerID, bannerView, bannerStatus, kBannerTexts};
  return {BigBannerID, largeBannerView, largeBannerStatus, kLargeBannerTexts};
}

void AdMobManager::ShowBanner(BannerKind kind, adsdk::AdSize size, adsdk::AdPosition position) {
  Locked(link_, [&](AdMobManager&, RetiredAds& retired) {
    BannerSlot slot = Slot(kind);
    if (!isInitialized) {
      log(slot.texts.show_before_init);
      return;
    }
    // Set before the load: a slot left Hiding by an earlier hide would have its new banner
    // destroyed by HandleBannerLoaded as soon as it loads.
    slot.status = BannerStatus::Showing;
    LoadBanner(kind, size, position, retired);
  });
}

void AdMobManager::LoadBanner(BannerKind kind, adsdk::AdSize size, adsdk::AdPosition position,
                              RetiredAds& retired) {
  BannerSlot slot = Slot(kind);
  if (!isInitialized) {
    log(slot.texts.load_before_init);
    return;
  }
  adsdk::SimulatedAdNetwork* network = adsdk::CurrentNetwork();
  // Checked before the old banner is retired, so without a network the slot keeps what it has.
  if (!network) return;
  // Destroying a banner waits for its running handler, which may itself be waiting for this lock,
  // so the old one goes to retired and dies after the unlock.
  retired.Add(std::move(slot.view));
  slot.view = std::make_unique<adsdk::BannerView>(*network, slot.unitId, size, position);
  slot.view->SetHandlers({
      .loaded =
          [link = link_, kind] {
            Locked(link, [&](AdMobManager& manager, RetiredAds& retired_here) {
              manager.log(manager.Slot(kind).texts.loaded);
              manager.HandleBannerLoaded(kind, retired_here);
            });
          },
      .failed_to_load = LogErrorHandler(link_, slot.texts.failed),
      .opening = LogHandler(link_, slot.texts.opened),
      .closed = LogHandler(link_, slot.texts.closed),
  });
  slot.view->LoadAd(Request());
  engine().log().Write(slot.texts.request);
}

void AdMobManager::HandleBannerLoaded(BannerKind kind, RetiredAds& retired) {
  BannerSlot slot = Slot(kind);
  // Showing leaves the banner alone. Hiding means the hide came while a load was under way, so
  // show, hide, loaded ends with no banner.
  if (slot.status != BannerStatus::Hiding) return;
  HideBanner(kind, retired);
  log(slot.texts.hidden_on_load);
}

// Needs the lock held. Before initialisation the status stays as it was; afterwards Hiding is
// recorded even for an empty slot.
void AdMobManager::HideBanner(BannerKind kind, RetiredAds& retired) {
  if (!isInitialized) return;
  BannerSlot slot = Slot(kind);
  retired.Add(std::move(slot.view));
  slot.status = BannerStatus::Hiding;
}

void AdMobManager::ShowBannerAd(adsdk::AdSize size, adsdk::AdPosition position) {
  ShowBanner(BannerKind::Banner, size, position);
}

void AdMobManager::HideBannerAd() {
  // The lock is taken here and not in HideBanner, because the loaded handler also reaches
  // HideBanner with the lock already held, and one thread cannot lock a std::mutex twice.
  Locked(link_, [&](AdMobManager&, RetiredAds& retired) { HideBanner(BannerKind::Banner, retired); });
}

void AdMobManager::ShowLargeBannerAd(adsdk::AdSize size, adsdk::AdPosition position) {
  ShowBanner(BannerKind::LargeBanner, size, position);
}

void AdMobManager::HideLargeBannerAd() {
  Locked(link_, [&](AdMobManager&, RetiredAds& retired) { HideBanner(BannerKind::LargeBanner, retired); });
}
