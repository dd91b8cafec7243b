#include "frontend/consent_script.h"
#include "scenes/main_menu_build.h"
#include "scenes/main_menu_economy_content.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using C = ConsentScriptBase;

// The consent dialog over everything, asked on the first start of the menu; later starts initialise the ads
// service with the stored answer. The dialog (`dilog`) is the first child of the consent object; its box
// covers the reward calendar, which opens under it on the first start.
void BuildConsent(MainMenuBuild& b) {
  using namespace economy_content;
  auto& holder = b.canvas.CreateChild("ConsentScript");
  C& consent = holder.AddComponent<ConsentScript>();
  consent.PrivacyPolicyLink = kConsentPrivacyLink;
  consent.TermConditionsLink = kConsentTermsLink;

  auto& dialog = scene_ui::MakePanel(holder, "dilog", ui::kClear).gameObject();
  dialog.SetActive(false);
  auto& box = scene_ui::MakeDialog(dialog, "consentBox").gameObject();
  scene_ui::PlaceMenuDialog(box, scene_ui::kMenuDialogArea.h);
  scene_ui::MakeDialogTitle(box, "consentTitle", kConsentTitle);
  Layout(scene_ui::MakeText(box, "consentText", kConsentText, 26)).Place(40, 84, 720, 130);
  Layout(
      scene_ui::MakeButton(box, "openPrivacyPolicy", "Privacy Policy", Call(consent, &C::openPrivacyPolicy)))
      .Place(120, 232, 260, 56);
  Layout(scene_ui::MakeButton(box, "openTermPolicy", "Terms", Call(consent, &C::openTermPolicy)))
      .Place(420, 232, 260, 56);
  Layout(scene_ui::MakeButton(box, "Yes", "Yes", Call(consent, &C::Yes))).Place(120, 320, 260, 72);
  Layout(scene_ui::MakeButton(box, "No", "No", Call(consent, &C::No))).Place(420, 320, 260, 72);
}
