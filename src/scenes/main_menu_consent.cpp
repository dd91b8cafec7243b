#include "frontend/consent_script.h"
#include "scenes/main_menu_build.h"
#include "scenes/main_menu_economy_content.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using C = ConsentScriptBase;

// The consent dialog over everything, asked on the first start of the menu; later starts initialise the ads
// service with the stored answer. The dialog (`dilog`) is the first child of the consent object.
void BuildConsent(MainMenuBuild& b) {
  using namespace economy_content;
  auto& holder = b.canvas.CreateChild("ConsentScript");
  C& consent = holder.AddComponent<ConsentScript>();
  consent.PrivacyPolicyLink = kConsentPrivacyLink;
  consent.TermConditionsLink = kConsentTermsLink;

  auto& dialog = scene_ui::MakePanel(holder, "dilog", ui::Color{0, 0, 0, 0.75f}).gameObject();
  dialog.SetActive(false);
  auto& box = scene_ui::MakePanel(dialog, "consentBox", scene_ui::kDialog).gameObject();
  Layout(box).Centre(0.5f, 0.5f, 720, 420);
  Layout(scene_ui::MakeText(box, "consentTitle", kConsentTitle, 40, scene_ui::kGold)).Place(0, 20, 720, 56);
  Layout(scene_ui::MakeText(box, "consentText", kConsentText, 26)).Place(30, 90, 660, 130);
  Layout(
      scene_ui::MakeButton(box, "openPrivacyPolicy", "Privacy Policy", Call(consent, &C::openPrivacyPolicy)))
      .Place(60, 236, 280, 52);
  Layout(scene_ui::MakeButton(box, "openTermPolicy", "Terms", Call(consent, &C::openTermPolicy)))
      .Place(380, 236, 280, 52);
  Layout(scene_ui::MakeButton(box, "Yes", "Yes", Call(consent, &C::Yes))).Place(60, 320, 280, 72);
  Layout(scene_ui::MakeButton(box, "No", "No", Call(consent, &C::No))).Place(380, 320, 280, 72);
}
