/*
 * Checks the helpers that work out a look, caption, brand or timing from plain values, so no
 * window or engine is set up. The sprite tests feed names and sizes through LookOf, ColorOfName
 * and CaptionOf. The brand card tests call static parsing functions, and the frame statistics
 * tests fill a fresh FrameStats and read back its medians.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/desktop/brand_card_player.h"
#include "app/desktop/frame_stats.h"
#include "app/desktop/sprite_look.h"

namespace app::desktop {
namespace {

struct ShapeCase {
  const char* sprite;
  float w, h;
  SpriteShape shape;
};
// Size matters as well as name: "energy_bar" at 300 by 30 is a Bar, while "energyIcon" at 40 by 40
// is only Rounded. "LevelLocked" shows that the word may sit inside a longer name in another case.
const ShapeCase kShapeCases[] = {
    {"", 100, 100, SpriteShape::Plain},
    {"lock", 380, 110, SpriteShape::Padlock},
    {"LevelLocked", 80, 80, SpriteShape::Padlock},
    {"coinIcon", 40, 40, SpriteShape::Coin},
    {"cashIcon", 40, 40, SpriteShape::Coin},
    {"YellowStar", 60, 60, SpriteShape::Star},
    {"energy_bar", 300, 30, SpriteShape::Bar},
    {"energyIcon", 40, 40, SpriteShape::Rounded},
    {"menu_background", 1280, 720, SpriteShape::Backdrop},
    {"robot3", 200, 200, SpriteShape::Rounded},
};

TEST(SpriteLook, ASpriteNameChoosesItsShape) {
  for (const ShapeCase& c : kShapeCases) {
    SCOPED_TRACE(c.sprite);
    EXPECT_EQ(LookOf(c.sprite, c.w, c.h).shape, c.shape);
  }
}

TEST(SpriteLook, TheSameNameAlwaysHasTheSameColourAndDifferentNamesDiffer) {
  EXPECT_EQ(ColorOfName("robot1"), ColorOfName("robot1"));
  EXPECT_NE(ColorOfName("robot1"), ColorOfName("robot2"));
  // The two stars of the rating panel read as white and yellow, whatever their hash says.
  const ui::Color white = LookOf("whiteStar", 60, 60).color, yellow = LookOf("YellowStar", 60, 60).color;
  // Blue is the channel that tells the two apart, since white and yellow are both high in red and
  // green.
  EXPECT_GT(white.b, 0.9f);
  EXPECT_LT(yellow.b, 0.5f);
  // "credits" contains "red", yet must keep the colour its whole name gives.
  EXPECT_EQ(LookOf("credits", 60, 60).color, ColorOfName("credits")) << "a colour word inside another word";
}

TEST(SpriteLook, TheOnAndOffSpritesOfAPairShareTheirColourAndDifferInState) {
  const SpriteLook on = LookOf("lowButton_on", 120, 48), off = LookOf("lowButton_off", 120, 48);
  EXPECT_EQ(on.color, off.color);
  EXPECT_EQ(on.state, SpriteState::On);
  EXPECT_EQ(off.state, SpriteState::Off);
  EXPECT_EQ(LookOf("soundOff", 60, 60).state, SpriteState::Off);
  EXPECT_EQ(LookOf("button", 60, 60).state, SpriteState::Plain) << "\"on\" ending a word is no state";
  EXPECT_EQ(LookOf("icon", 60, 60).state, SpriteState::Plain);
}

TEST(SpriteLook, ACaptionIsTheInitialsOfTheNamesWordsWithNumbersKept) {
  // A number stays whole ("level12" gives "L12"), a run of capitals counts as one word ("XP" gives
  // "X"), and the caption stops at three initials.
  const std::pair<const char*, const char*> cases[] = {
      {"energy_bar", "EB"}, {"playButton", "PB"}, {"level12", "L12"}, {"robot 3", "R3"},
      {"a_b_c_d", "ABC"},   {"XP", "X"},          {"", ""},
  };
  for (const auto& [name, caption] : cases) EXPECT_EQ(CaptionOf(name), caption) << name;
}

TEST(BrandCard, TheBrandIsTheVideoFileNameWithoutItsExtension) {
  EXPECT_EQ(BrandCardPlayer::BrandName("Nimbo.mp4"), "Nimbo");
  EXPECT_EQ(BrandCardPlayer::BrandName("videos/Drusk.mp4"), "Drusk");
  EXPECT_EQ(BrandCardPlayer::BrandName("Ombra"), "Ombra");
  // A leading dot starts the name, not an extension, so the brand doesn't come out empty.
  EXPECT_EQ(BrandCardPlayer::BrandName(".hidden"), ".hidden");
}

TEST(BrandCard, TheBackgroundIsAHexColourAndBlackWhenItIsNot) {
  EXPECT_EQ(BrandCardPlayer::ParseColor("#000000"), ui::kBlack);
  // Each pair of hex digits is divided by 255, so 80 becomes 128/255. Six digits mean opaque;
  // eight carry alpha last.
  EXPECT_EQ(BrandCardPlayer::ParseColor("#ff8000"), (ui::Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(BrandCardPlayer::ParseColor("#FF000080"), (ui::Color{1, 0, 0, 128 / 255.0f}));
  for (const char* bad : {"", "black", "#12345", "#12345g", "123456#", "#1234567"})
    EXPECT_EQ(BrandCardPlayer::ParseColor(bad), ui::kBlack) << bad;
}

TEST(FrameStats, MediansCoverOnlyTheLastFramesSoAnOldHitchIsForgotten) {
  FrameStats stats;
  // With no frames added the median is zero, so callers can read it straight away.
  EXPECT_EQ(stats.Median().frame, 0);
  stats.Add({1.0, 0.5, 0.5});  // a hitch
  for (int i = 0; i < 3; ++i) stats.Add({0.016, 0.002, 0.004});
  // Sorted, the four frames are 0.016, 0.016, 0.016 and 1.0; the middle two agree, so the hitch
  // doesn't show.
  EXPECT_DOUBLE_EQ(stats.Median().frame, 0.016);
  // A full window of new frames pushes out all four earlier ones, and the count stays at kWindow.
  for (std::size_t i = 0; i < FrameStats::kWindow; ++i) stats.Add({0.020, 0.003, 0.005});
  EXPECT_EQ(stats.count(), FrameStats::kWindow);
  EXPECT_DOUBLE_EQ(stats.Median().frame, 0.020);
  EXPECT_DOUBLE_EQ(stats.Median().logic, 0.003);
  EXPECT_DOUBLE_EQ(stats.Median().draw, 0.005);
}

TEST(FrameStats, TheMedianOfAnEvenCountIsBetweenTheMiddleTwo) {
  FrameStats stats;
  // Added out of order on purpose: sorted, the middle two are 0.020 and 0.030, whose mean is
  // 0.025.
  for (double t : {0.010, 0.030, 0.020, 0.040}) stats.Add({t, 0, 0});
  EXPECT_DOUBLE_EQ(stats.Median().frame, 0.025);
}

}  // namespace
}  // namespace app::desktop
