#pragma once

#include <string>
#include <utility>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

// The consent dialog: asks once whether ads may be personalised, stores the answer under "ConsentValue"
// (1 yes, 0 no) and "ConsentAccepted" = 1, and initialises the ads service with it; on every later start the
// stored answer initialises the ads service without asking. The dialog is the first child of the
// component's object. The two variants differ in their built-in privacy link and in which link the privacy
// button opens.
class ConsentScriptBase : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;

  static constexpr const char* kConsentValueKey = "ConsentValue";

  std::string PrivacyPolicyLink;
  std::string TempPrivacyPolicyLink;
  std::string TermConditionsLink;
  ObjectRef dilog;

  void Start() override;

  void Yes();
  void No();
  void InitilizedSDKs(bool consent);
  void openTermPolicy();
  virtual void openPrivacyPolicy() = 0;

 protected:
  explicit ConsentScriptBase(std::string builtInPrivacyLink)
      : TempPrivacyPolicyLink(std::move(builtInPrivacyLink)) {}

 private:
  void Answer(bool consent);
};

// Its privacy button always opens its own built-in privacy link.
class ConsentScript : public ConsentScriptBase {
 public:
  static constexpr const char* kBuiltInPrivacyLink = "https://steeldrop.example/privacy";
  ConsentScript() : ConsentScriptBase(kBuiltInPrivacyLink) {}
  void openPrivacyPolicy() override;
};

// Its privacy button opens PrivacyPolicyLink (the built-in link when the scene left it empty).
class ConsentScript1 : public ConsentScriptBase {
 public:
  static constexpr const char* kBuiltInPrivacyLink = "https://steeldrop.example/legal/privacy";
  ConsentScript1() : ConsentScriptBase(kBuiltInPrivacyLink) {}
  void openPrivacyPolicy() override;
};
