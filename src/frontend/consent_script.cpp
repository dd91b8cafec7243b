/*
 * Start looks in the profile for an earlier answer. If there is one, it goes to the ads manager
 * and the dialog is hidden; otherwise the dialog is shown. Yes and No both end in Answer, which
 * stores the choice before initialising ads.
 */
#include "frontend/consent_script.h"

#include "ads/nimbo_ads_manager.h"
#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "profile/my_game_constants.h"

void ConsentScriptBase::Start() {
  dilog = gameObject().GetChild(0);
  auto& profile = engine().profile();
  if (profile.GetInt(ProfileLiterals::ConsentAccepted, 0) != 0) {
    // A stored value other than 1, or none at all, counts as a refusal.
    InitilizedSDKs(profile.GetInt(kConsentValueKey, 0) == 1);
    if (dilog) dilog->SetActive(false);
    return;
  }
  // Done before the dialog shows, because ConsentScript1's privacy button opens this field.
  if (PrivacyPolicyLink.empty()) PrivacyPolicyLink = TempPrivacyPolicyLink;
  if (dilog) dilog->SetActive(true);
}

void ConsentScriptBase::Answer(bool consent) {
  auto& profile = engine().profile();
  profile.SetInt(ProfileLiterals::ConsentAccepted, 1);
  profile.SetInt(kConsentValueKey, consent ? 1 : 0);
  InitilizedSDKs(consent);
  if (dilog) dilog->SetActive(false);
}

void ConsentScriptBase::Yes() {
  Answer(true);
}

void ConsentScriptBase::No() {
  Answer(false);
}

void ConsentScriptBase::InitilizedSDKs(bool consent) {
  NimboAdsManager::InitializeAds(consent);
}

void ConsentScriptBase::openTermPolicy() {
  engine().OpenURL(TermConditionsLink);
}

void ConsentScript::openPrivacyPolicy() {
  engine().OpenURL(kBuiltInPrivacyLink);
}

void ConsentScript1::openPrivacyPolicy() {
  engine().OpenURL(PrivacyPolicyLink);
}
