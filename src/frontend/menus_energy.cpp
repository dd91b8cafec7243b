#include <charconv>
#include <string>
#include <string_view>

#include "frontend/economy_sounds.h"
#include "frontend/menus_script_handler.h"
#include "loadout/robot_selection_handler.h"
#include "platform/engine/engine.h"
#include "platform/store/profile_store.h"
#include "platform/ui/shown.h"
#include "profile/coin_balance.h"
#include "profile/my_game_constants.h"

using ui::SetShown;

// The menu side of the energy bars: at most six, shown as a fill of bars / 6. Energy never refills over
// time; it is bought with coins in packs or earned two bars at a time by a rewarded video.

namespace {

constexpr int kMaxEnergyBars = Menus_Script_Handler::kMaxEnergyBars;
constexpr int kVideoEnergyBars = 2;
constexpr double kPopupDelaySeconds = 0.2;
constexpr double kPopupSeconds = 2.2;

// A pack of the refill dialog: what it costs and up to how many bars it may be bought.
struct EnergyPack {
  int bars;
  int price;
  int allowedUpTo;
};

constexpr EnergyPack kTwoBars{2, 100, 4};
constexpr EnergyPack kFourBars{4, 200, 2};
constexpr EnergyPack kSixBars{6, 300, 0};

// The shortest text that reads back as the same float ("6", "2.5").
std::string FloatText(float value) {
  char buf[32];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

// The coin test comes before the count test: a player short of coins hears about the coins first.
void BuyPack(Menus_Script_Handler& menu, const EnergyPack& pack) {
  auto& profile = menu.engine().profile();
  if (CoinBalance() < pack.price) {
    SetShown(menu.GetsomeCoins, true);
    return;
  }
  const int bars = profile.GetInt(MyGameConstants::EnergyBars, 0);
  if (bars > pack.allowedUpTo) {
    SetShown(menu.EnergyFull, true);
    return;
  }
  profile.SetInt(MyGameConstants::EnergyBars, bars + pack.bars);
  AddCoins(-pack.price);
  PlayPurchaseSound();
  menu.StartCoroutine(menu.EnergyFilledPopUp());
  menu.CheckEnergy();
  menu.UpdateMMCoins();
  if (RobotSelectionHandler::rsh) RobotSelectionHandler::rsh->SetTotalCoins();
}

}  // namespace

std::string Menus_Script_Handler::EnergyBarsLine(int bars) {
  return "Energy: " + std::to_string(bars) + " / " + std::to_string(kMaxEnergyBars);
}

void Menus_Script_Handler::CheckEnergy() {
  auto& profile = engine().profile();
  if (profile.GetInt(MyGameConstants::FirstTimeMM, 0) != 0) {
    ImageFillerAmount = static_cast<float>(profile.GetInt(MyGameConstants::EnergyBars, 0));
    if (EnergyFiller) EnergyFiller->fillAmount = ImageFillerAmount / kMaxEnergyBars;
  } else {
    // The first main-menu start of an installation fills the bars.
    profile.SetInt(MyGameConstants::FirstTimeMM, 1);
    ImageFillerAmount = kMaxEnergyBars;
    profile.SetInt(MyGameConstants::EnergyBars, kMaxEnergyBars);
    if (EnergyFiller) EnergyFiller->fillAmount = 1;
  }
  if (EnergyBarsText) EnergyBarsText->text = EnergyBarsLine(static_cast<int>(ImageFillerAmount));
  engine().log().Write("ImageFillerAmount =" + FloatText(ImageFillerAmount));
}

void Menus_Script_Handler::Get2EnergyBars() {
  BuyPack(*this, kTwoBars);
}

void Menus_Script_Handler::Get4EnergyBars() {
  BuyPack(*this, kFourBars);
}

void Menus_Script_Handler::Get6EnergyBars() {
  BuyPack(*this, kSixBars);
}

void Menus_Script_Handler::VideotoGet2EnergyBars() {
  auto& profile = engine().profile();
  const int bars = profile.GetInt(MyGameConstants::EnergyBars, 0);
  if (bars > kMaxEnergyBars - kVideoEnergyBars) {
    // The watched video gives nothing.
    SetShown(EnergyFull, true);
    return;
  }
  profile.SetInt(MyGameConstants::EnergyBars, bars + kVideoEnergyBars);
  PlayRewardSound();
  StartCoroutine(EnergyFilledPopUp());
  CheckEnergy();
}

engine::Routine Menus_Script_Handler::EnergyFilledPopUp() {
  co_await engine::WaitForSeconds(kPopupDelaySeconds);
  SetShown(EnergyFilledPopup, true);
  co_await engine::WaitForSeconds(kPopupSeconds);
  SetShown(EnergyFilledPopup, false);
}
