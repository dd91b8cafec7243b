/*
 * Draws the reward calendar and pays out the day that is claimed. The claim button calls
 * ClaimPrize on the DailyRewards of the same object, whose notification comes back to
 * OnClaimPrize, which opens the pop-up and pays by day number. UpdateUI turns availableReward and
 * lastReward into tile states and buttons, while Update counts down until readyToClaim is set.
 * Awake has to find dailyRewards before OnEnable, which subscribes nothing without it.
 */
#include "frontend/daily_rewards_interface.h"

#include <cstdio>

#include "ads/nimbo_ads_manager.h"
#include "frontend/coins_paid.h"
#include "frontend/daily_reward_ui.h"
#include "frontend/daily_rewards.h"
#include "frontend/economy_sounds.h"
#include "frontend/menus_script_handler.h"
#include "frontend/total_coinshandler.h"
#include "platform/engine/engine.h"
#include "platform/engine/local_clock.h"
#include "platform/store/profile_store.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/shown.h"
#include "profile/click_sound.h"
#include "profile/my_game_constants.h"

using ui::SetShown;
using ui::SetText;

namespace {

// RewardedVideoComplete unlocks these in the order listed.
constexpr std::string_view kCharacterKeys[] = {MyGameConstants::robot1, MyGameConstants::robot2,
                                               MyGameConstants::robot3, MyGameConstants::robot4,
                                               MyGameConstants::robot5};

}  // namespace

// Fractions of a second are cut off: 3,725.9 seconds left reads 01:02:05.
std::string DailyRewardsInterface::TimeDueText(std::int64_t ticksLeft) {
  const std::int64_t seconds = ticksLeft / engine::kTicksPerSecond;
  char text[96];
  // The hours are the whole hours left, so a fresh claim counts down from 24:00:00.
  std::snprintf(text, sizeof text, "Come back in %02lld:%02lld:%02lld for your next reward",
                static_cast<long long>(seconds / 3600), static_cast<long long>(seconds / 60 % 60),
                static_cast<long long>(seconds % 60));
  return text;
}

void DailyRewardsInterface::Awake() {
  auto& profile = engine().profile();
  // The flag is set on the first start whether or not anything is claimed, so later starts begin
  // with the calendar hidden.
  if (profile.GetInt(MyGameConstants::IsfirsttimeReward, 0) == 0) {
    SetShown(canvas, true);
    profile.SetInt(MyGameConstants::IsfirsttimeReward, 1);
  } else {
    SetShown(canvas, false);
  }
  dailyRewards = GetComponent<DailyRewards>();
}

void DailyRewardsInterface::OnEnable() {
  if (!dailyRewards) return;
  const engine::Ref<DailyRewardsInterface> self(this);
  // OnDisable needs both ids: a listener left behind would be joined by a second one on the next
  // enable, and one claim would then pay twice.
  claimSubscription_ = dailyRewards->onClaimPrize.Add([self](int day) {
    if (self) self->OnClaimPrize(day);
  });
  initializeSubscription_ = dailyRewards->onInitialize.Add([self](bool error, const std::string& message) {
    if (self) self->OnInitialize(error, message);
  });
}

void DailyRewardsInterface::OnDisable() {
  if (!dailyRewards) return;
  dailyRewards->onClaimPrize.Remove(claimSubscription_);
  dailyRewards->onInitialize.Remove(initializeSubscription_);
}

void DailyRewardsInterface::Start() {
  InitializeDailyRewardsUI();
  SetShown(panelDebug, isDebug);
  SetShown(buttonClose, false);
  BindButtons();
  UpdateUI();
}

void DailyRewardsInterface::Update() {
  CheckTimeDifference();
}

void DailyRewardsInterface::BindButtons() {
  const engine::Ref<DailyRewardsInterface> self(this);
  // The actions capture nothing, so they fit a plain function pointer and reach the component only
  // through the argument, after self has been tested.
  auto bind = [self](const ButtonRef& button, void (*action)(DailyRewardsInterface&)) {
    if (button)
      button->AddListener([self, action] {
        if (self) action(*self.get());
      });
  };
  bind(buttonClaim, [](DailyRewardsInterface& ui) {
    PlayClickSound();
    if (ui.dailyRewards) ui.dailyRewards->ClaimPrize();
    ui.readyToClaim = false;
    ui.UpdateUI();
  });
  bind(buttonCloseReward, [](DailyRewardsInterface& ui) {
    PlayClickSound();
    SetShown(ui.panelReward, false);
    SetShown(ui.canvas, ui.dailyRewards && ui.dailyRewards->keepOpen);
  });
  auto close = [](DailyRewardsInterface& ui) {
    PlayClickSound();
    SetShown(ui.canvas, false);
  };
  bind(buttonClose, close);
  bind(buttonCloseWindow, close);
  bind(buttonAdvanceDay, [](DailyRewardsInterface& ui) {
    if (ui.dailyRewards) ui.dailyRewards->debugTime += 24 * DailyRewards::kTicksPerHour;
    ui.UpdateUI();
  });
  bind(buttonAdvanceHour, [](DailyRewardsInterface& ui) {
    if (ui.dailyRewards) ui.dailyRewards->debugTime += DailyRewards::kTicksPerHour;
    ui.UpdateUI();
  });
  bind(buttonReset, [](DailyRewardsInterface& ui) {
    if (ui.dailyRewards) ui.dailyRewards->Reset();
    ui.readyToClaim = false;
    ui.UpdateUI();
  });
  bind(buttonReloadScene, [](DailyRewardsInterface& ui) { ui.engine().ReloadScene(); });
}

void DailyRewardsInterface::InitializeDailyRewardsUI() {
  if (!dailyRewards || !dailyRewardsGroup || !dailyRewardTemplate) return;
  for (std::size_t i = 0; i < dailyRewards->rewards.size(); ++i) {
    DailyRewardUI& tile = dailyRewardTemplate(*dailyRewardsGroup, static_cast<int>(i));
    tile.gameObject().SetName("dailyRewardsUI[" + std::to_string(i) + "]");
    tile.transform().localScale = {1, 1, 1};
    // Days count from 1, so an availableReward of 0 matches no tile.
    tile.day = static_cast<int>(i) + 1;
    tile.reward = dailyRewards->rewards[i];
    tile.Initialize();
    dailyRewardsUI.emplace_back(&tile);
  }
}

void DailyRewardsInterface::UpdateUI() {
  if (!dailyRewards) return;
  dailyRewards->CheckRewards();
  bool claimable = false;
  for (const auto& tile : dailyRewardsUI) {
    if (!tile) continue;
    // Tested first, because the claimable day is usually above lastReward too and would otherwise
    // show as locked. With lastReward 2 and availableReward 3, days 1 and 2 are claimed, 3 is
    // available and later ones are unavailable.
    if (tile->day == dailyRewards->availableReward) {
      tile->state = DailyRewardState::UNCLAIMED_AVAILABLE;
      claimable = true;
    } else if (tile->day > dailyRewards->lastReward) {
      tile->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
    } else {
      tile->state = DailyRewardState::CLAIMED;
    }
    tile->Refresh();
  }
  SetShown(buttonClaim, claimable);
  // Day 4 is paid for by watching a video, so the button's child at index 1 then shows WatchVideo
  // instead of Getit.
  if (buttonClaim)
    if (engine::GameObject* look = buttonClaim->gameObject().GetChild(1))
      if (auto* image = look->GetComponent<ui::Image>())
        image->sprite = dailyRewards->availableReward == 4 ? WatchVideo : Getit;
  SetShown(buttonClose, !claimable);
  if (claimable) {
    SnapToReward();
    if (textTimeDue) textTimeDue->text = "You can claim your reward!";
  }
  readyToClaim = claimable;
}

void DailyRewardsInterface::CheckTimeDifference() {
  if (readyToClaim || !dailyRewards) return;
  const std::int64_t left = dailyRewards->GetTimeDifference();
  if (left > 0) {
    if (textTimeDue) textTimeDue->text = TimeDueText(left);
    return;
  }
  // UpdateUI overwrites this with whether a tile is claimable; if none is, the next frame checks
  // again.
  readyToClaim = true;
  UpdateUI();
  SnapToReward();
}

void DailyRewardsInterface::SnapToReward() {
  if (!scrollRect || !dailyRewards) return;
  for (const auto& tile : dailyRewardsUI)
    if (tile && tile->day == dailyRewards->availableReward)
      ui::ScrollIntoView(*scrollRect, tile->gameObject());
}

void DailyRewardsInterface::OnInitialize(bool error, const std::string& errorMessage) {
  if (error) {
    engine().log().Write("Daily rewards: " + errorMessage);
    return;
  }
  // Start may have drawn the panel before the clock was set, so everything is worked out again.
  UpdateUI();
  SnapToReward();
  CheckTimeDifference();
}

void DailyRewardsInterface::OnClaimPrize(int day) {
  const Reward reward = dailyRewards ? dailyRewards->GetReward(day) : Reward{};
  SetShown(panelReward, true);
  if (imageReward) imageReward->sprite = reward.sprite;
  if (textReward)
    textReward->text = reward.reward >= 1
                           ? "You got " + std::to_string(reward.reward) + " " + reward.unit + "!"
                           : "You got " + reward.unit + "!";
  // Clears the amount of an earlier coin day, since days 2 and 4 write none.
  SetText(textPaid, "");
  // The day number alone decides the payment; the entry from the rewards list only supplies the
  // sprite and the text above.
  switch (day) {
    case 1:
      PlayClickSound();
      PayCoinDay(kDay1Coins);
      break;
    case 2:
      RewardedVideoComplete();
      break;
    case 3:
      PayCoinDay(kDay3Coins);
      break;
    case 4:
      RewardedVideoShow();
      break;
    case 5:
      PayCoinDay(kDay5Coins);
      break;
    default:
      break;
  }
}

void DailyRewardsInterface::PayCoinDay(int coins) {
  // Shows the gain PayCoins returns, not the offer: 100 coins offered 30 below the ceiling read
  // "+30". The payment comes first because the labels refreshed below show the balance.
  SetText(textPaid, CoinsPaidText(PayCoins(coins)));
  PlayRewardSound();
  if (Menus_Script_Handler::msh) Menus_Script_Handler::msh->UpdateMMCoins();
  // The calendar's own coin label is up while the reward pops up: show the new balance there too.
  if (canvas)
    for (TotalCoinshandler* label : canvas->GetComponentsInChildren<TotalCoinshandler>()) label->Refresh();
}

void DailyRewardsInterface::RewardedVideoShow() {
  // The unlock waits for the ad's callback, and self is tested then because the component may be
  // gone by that time.
  NimboAdsManager::ShowRewardedAd([self = engine::Ref<DailyRewardsInterface>(this)] {
    if (self) self->RewardedVideoComplete();
  });
}

void DailyRewardsInterface::RewardedVideoComplete() {
  auto& profile = engine().profile();
  // One character per call: with robot1 and robot2 at 1, robot3 is unlocked. When all five are
  // set, nothing changes and no sound plays.
  for (std::string_view key : kCharacterKeys) {
    if (profile.GetInt(key, 0) == 0) {
      profile.SetInt(key, 1);
      PlayRewardSound();
      return;
    }
  }
}
