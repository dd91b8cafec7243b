#pragma once

#include <glm/vec2.hpp>

#include "app/desktop/picture_pen.h"
#include "platform/ui/color.h"

namespace app::desktop {

// The small pictures of the economy and the missions. Each draws into its pen's frame of kIconFrame units
// unless it says otherwise; `color` is the sprite's own colour.
inline constexpr glm::vec2 kIconFrame{40, 40};

void DrawCoin(const PicturePen& pen, ui::Color color);
// One to three stacks of coins in a frame of 96 x 96: more coins for a larger reward.
void DrawCoinStacks(const PicturePen& pen, int stacks, ui::Color color);
// Coins flying up and out, in a frame of 160 x 84 (the paid amount is written under it).
inline constexpr glm::vec2 kBurstFrame{160, 84};
void DrawCoinBurst(const PicturePen& pen, ui::Color color);
void DrawBolt(const PicturePen& pen, ui::Color color);
void DrawBankNotes(const PicturePen& pen, ui::Color color);
void DrawGift(const PicturePen& pen);
void DrawPlayBadge(const PicturePen& pen);
// A claimed reward: the reward under it dimmed and ticked off.
void DrawClaimedTick(const PicturePen& pen);
// A five-pointed star that keeps a margin inside its frame (a star button's face stays a button).
void DrawStar(const PicturePen& pen, ui::Color color);
void DrawCrate(const PicturePen& pen);
void DrawBone(const PicturePen& pen);
void DrawSkull(const PicturePen& pen);

}  // namespace app::desktop
