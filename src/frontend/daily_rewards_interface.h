#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

class DailyRewards;
class DailyRewardUI;

// The reward calendar's panel and the game's payouts: day 1 600 coins, day 2 the next character, day 3
// 1000 coins, day 4 the next character for a rewarded video, day 5 3000 coins. It sits on the same object
// as its DailyRewards, which must stay active (the calendar's clock runs there); `canvas` is the panel that
// is shown and hidden. It opens by itself on the first app start only.
class DailyRewardsInterface : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;
  using ButtonRef = engine::Ref<ui::Button>;
  // Builds one day tile under the tile group (`position` from 0) and returns its component.
  using TileTemplate = std::function<DailyRewardUI&(engine::GameObject& group, int position)>;

  static constexpr int kDay1Coins = 600;
  static constexpr int kDay3Coins = 1000;
  static constexpr int kDay5Coins = 3000;

  ObjectRef canvas;
  TileTemplate dailyRewardTemplate;
  bool isDebug = false;
  ObjectRef panelDebug;
  ButtonRef buttonAdvanceDay, buttonAdvanceHour, buttonReset, buttonReloadScene;
  ObjectRef panelReward;
  engine::Ref<ui::Text> textReward;
  // Under textReward: "+600", what a coin day added to the balance (empty on the other days).
  engine::Ref<ui::Text> textPaid;
  engine::Ref<ui::Image> imageReward;
  ButtonRef buttonCloseReward;
  ButtonRef buttonClaim;
  ButtonRef buttonClose;
  ButtonRef buttonCloseWindow;
  engine::Ref<ui::Text> textTimeDue;
  ObjectRef dailyRewardsGroup;
  engine::Ref<ui::ScrollList> scrollRect;
  bool readyToClaim = false;
  std::vector<engine::Ref<DailyRewardUI>> dailyRewardsUI;
  engine::Ref<DailyRewards> dailyRewards;
  ui::Sprite WatchVideo;
  ui::Sprite Getit;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  void UpdateUI();
  void CheckTimeDifference();
  void SnapToReward();
  void InitializeDailyRewardsUI();
  void OnClaimPrize(int day);
  void OnInitialize(bool error, const std::string& errorMessage);
  void RewardedVideoShow();
  void RewardedVideoComplete();

  // "Come back in HH:MM:SS for your next reward" for a time left in ticks.
  static std::string TimeDueText(std::int64_t ticksLeft);

 private:
  void BindButtons();
  // Pays a coin day and tells how much it added.
  void PayCoinDay(int coins);
  int claimSubscription_ = 0;
  int initializeSubscription_ = 0;
};
