/*
 * Checks the consent question from the first start to a later one, and which links its dialog
 * opens. The first part plays the whole menu twice on one profile file, to see the answer survive
 * a restart and reach the ads manager. The second part builds just the consent object in a bare
 * world and reads the links from the calls recorded by its device.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "ads/ad_mob_manager.h"
#include "frontend/consent_script.h"
#include "platform/store/store_test_util.h"
#include "profile/my_game_constants.h"
#include "scenes/menu_world.h"
#include "support/test_world.h"

namespace {

using menu_testing::MenuWorld;

struct AnswerCase {
  const char* button;
  bool consent;
};

class ConsentAnswer : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(ConsentAnswer, IsAskedOnceThenStoredAndAppliedToTheAdsOnEveryLaterStart) {
  store::testing::TempDir dir;
  const std::string path = (dir.path() / "profile.sqlite3").string();
  {
    // The inner block ends this game before the next one opens the same profile file, so the
    // second start sees only what was stored.
    MenuWorld game(path);
    game.StartGame();
    EXPECT_TRUE(game.Shown("dilog"));
    EXPECT_FALSE(game.w.log.Contains("Nimbo Plugin::Initialize Calling")) << "nothing before the answer";
    ASSERT_TRUE(game.Press(GetParam().button));
    EXPECT_FALSE(game.Shown("dilog"));
    // This flag becomes 1 for Yes and No alike: it says that the question was answered, while the
    // key checked next holds the answer itself.
    EXPECT_EQ(game.w.profile->GetInt(ProfileLiterals::ConsentAccepted, 0), 1);
    EXPECT_EQ(game.w.profile->GetInt(ConsentScriptBase::kConsentValueKey, -1), GetParam().consent ? 1 : 0);
    EXPECT_TRUE(game.w.log.Contains("Nimbo Plugin::Initialize Calling"));
    ASSERT_NE(AdMobManager::sharedManager(), nullptr);
    EXPECT_EQ(AdMobManager::sharedManager()->consentGiven(), GetParam().consent);
  }
  MenuWorld again(path);
  again.StartGame();
  EXPECT_FALSE(again.Shown("dilog"));
  // The second game has its own log, so a count of one means that this start initialised the ads
  // once without asking.
  EXPECT_EQ(again.w.log.Count("Nimbo Plugin::Initialize Calling"), 1u) << "initialised silently";
  ASSERT_NE(AdMobManager::sharedManager(), nullptr);
  EXPECT_EQ(AdMobManager::sharedManager()->consentGiven(), GetParam().consent);
}

INSTANTIATE_TEST_SUITE_P(Frontend, ConsentAnswer,
                         ::testing::Values(AnswerCase{"Yes", true}, AnswerCase{"No", false}));

// A consent object with its dialog as first child, started on a fresh profile.
template <class Variant>
struct ConsentDialog {
  explicit ConsentDialog(const std::string& privacyLink) {
    auto& object = w.engine.CreateObject("ConsentScript");
    // The dialog starts hidden, so finding it active later shows that the script itself opened it.
    object.CreateChild("dilog").SetActive(false);
    consent = &object.AddComponent<Variant>();
    // The links are set before the first frame, since an empty privacy link is replaced by the
    // built-in one when the script starts.
    consent->PrivacyPolicyLink = privacyLink;
    consent->TermConditionsLink = "https://steeldrop.example/terms";
    w.Frames(1);
  }
  // Presses one button through a member pointer and returns the latest device call, or "nothing"
  // if there has been none.
  std::string Opened(void (ConsentScriptBase::*button)()) {
    (consent->*button)();
    return w.device.calls.empty() ? "nothing" : w.device.calls.back();
  }
  testing_support::TestWorld w;
  Variant* consent = nullptr;
};

TEST(ConsentLinks, EachVariantOpensItsOwnPrivacyLinkAndBothOpenTheTerms) {
  const std::string own = "https://steeldrop.example/privacy/2026";
  {
    // This variant opens its built-in link even though another one is configured; the other
    // variant uses the configured link and falls back to its own when that is empty.
    ConsentDialog<ConsentScript> d(own);
    EXPECT_TRUE(d.consent->dilog->activeSelf()) << "asked on a fresh profile";
    EXPECT_EQ(d.Opened(&ConsentScriptBase::openPrivacyPolicy),
              std::string("open ") + ConsentScript::kBuiltInPrivacyLink);
    EXPECT_EQ(d.Opened(&ConsentScriptBase::openTermPolicy), "open https://steeldrop.example/terms");
  }
  {
    ConsentDialog<ConsentScript1> d(own);
    EXPECT_EQ(d.Opened(&ConsentScriptBase::openPrivacyPolicy), "open " + own);
  }
  {
    ConsentDialog<ConsentScript1> d("");
    EXPECT_EQ(d.consent->PrivacyPolicyLink, ConsentScript1::kBuiltInPrivacyLink) << "filled in by the start";
    EXPECT_EQ(d.Opened(&ConsentScriptBase::openPrivacyPolicy),
              std::string("open ") + ConsentScript1::kBuiltInPrivacyLink);
    EXPECT_EQ(d.Opened(&ConsentScriptBase::openTermPolicy), "open https://steeldrop.example/terms");
  }
  // The built-in links must differ, or the checks above could not tell the variants apart.
  // Wrapping one in std::string compares the text and not the pointers.
  EXPECT_NE(std::string(ConsentScript::kBuiltInPrivacyLink), ConsentScript1::kBuiltInPrivacyLink);
}

}  // namespace
