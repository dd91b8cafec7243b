#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/ui/widgets.h"

// The coin bonus of the main menu, collectable once per `timeGap`. The first collection on a device pays
// the larger first-time amount at once; afterwards a once-a-second countdown shows the time left and makes
// the collect button interactable again when it runs out. Two clocks decide, both rewritten by a collection:
// the calendar stamp (checked when collect is pressed, as an absolute difference) and "LastTime" (the
// countdown). The component's object must stay active: the countdown is a routine of this component.
class DailyBonusHandler : public engine::Behaviour {
 public:
  using ObjectRef = engine::Ref<engine::GameObject>;

  int dailyBonusAmount = 0;
  engine::Ref<ui::Text> dailyBonusText;
  std::int64_t RemainingTime = 0;
  std::int64_t lastTime = 0;
  // The bonus panel, hidden when a bonus is collected.
  ObjectRef dailyBonusAnimation;
  // The bonus button; its animation runs while a bonus is available.
  ObjectRef dailybonusButtonAnimation;
  ObjectRef collect;
  int FirstTimedailyBonusAmount = 0;
  int RegulardailyBonusAmount = 0;
  engine::RoutineHandle temp;
  std::int64_t timeGap = 0;
  // On the bonus panel: what pressing collect pays now ("+200"), or, while the bonus is not due, what the
  // next one will pay and when.
  engine::Ref<ui::Text> collectAmountText;

  void Awake() override;
  void Start() override;

  void DailyBonus();
  void DailyBonusAnimation();
  void FirstTimeReward();
  engine::Routine CallRemainingTime();

  // The coins pressing collect would add now: the first-time amount on the first press, the regular amount
  // once the interval has passed, nothing in between.
  int CollectPays() const;
  // Writes what collect pays into collectAmountText (the panel calls it when it opens; the countdown
  // every second).
  void ShowWhatCollectPays();

  // Whole seconds since 0001-01-01 00:00 of the device's local clock.
  std::int64_t GetCurrentTime() const;
  // The countdown text: "1 H 2 M 5 Sec.", "60 M ", "1 DAYS " ... (empty for 0 or less).
  static std::string getFormattedTime(int remainingTime);

 private:
  void StoreStamp();
  // Seconds between now and the stored calendar stamp, either way; endless when the stamp is no date.
  double SecondsSinceStamp(const int (&stamp)[6]) const;
  void ReadStamp(int (&stamp)[6]) const;
  bool FirstCollection() const;
  std::int64_t StoredLastTime() const;
  void SetButtonAnimation(bool on);
  void SetCollectInteractable(bool interactable);
};
