/*
 * Checks how a sprite's name and size turn into a look, how looks are painted, and how brand cards
 * and frame timings are worked out. The sprite tests inspect the values LookOf and its helpers
 * return without drawing anything. Several of them loop over the game's character and weapon
 * tables, so a row added there is checked here as well. The picture test goes one step further and
 * paints each look into a bare ImDrawList, comparing the vertices of two runs.
 */
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "app/desktop/brand_card_player.h"
#include "app/desktop/frame_stats.h"
#include "app/desktop/picture_painter.h"
#include "app/desktop/sprite_look.h"
#include "scenes/character_content.h"
#include "scenes/main_menu_economy_content.h"

namespace app::desktop {
namespace {

struct ShapeCase {
  const char* sprite;
  float w, h;
  SpriteShape shape;
};
// Some names hold words that point to more than one shape, so these rows also fix which word wins:
// "weapon_lock" is a padlock and not a weapon, "energy_bar" a bar and not the energy icon,
// "button_highlight" a glow and not a rounded button.
const ShapeCase kShapeCases[] = {
    {"", 100, 100, SpriteShape::Plain},
    {"lock", 380, 110, SpriteShape::Padlock},
    {"LevelLocked", 80, 80, SpriteShape::Padlock},
    {"weapon_lock", 96, 96, SpriteShape::Padlock},
    {"reward_locked", 96, 96, SpriteShape::Padlock},
    {"coinIcon", 40, 40, SpriteShape::Coin},
    {"cash", 40, 40, SpriteShape::Cash},
    {"cashIcon", 40, 40, SpriteShape::Cash},
    {"coins_burst", 160, 120, SpriteShape::CoinBurst},
    {"YellowStar", 60, 60, SpriteShape::Star},
    {"energy_bar", 300, 30, SpriteShape::Bar},
    {"energy", 40, 40, SpriteShape::Energy},
    {"energyIcon", 40, 40, SpriteShape::Energy},
    {"claim_get_it", 48, 48, SpriteShape::Gift},
    {"claim_watch_video", 48, 48, SpriteShape::Video},
    {"reward_claimed", 96, 96, SpriteShape::Check},
    {"reward_character", 96, 96, SpriteShape::Figure},
    {"selected_badge", 160, 44, SpriteShape::Badge},
    {"button_highlight", 190, 60, SpriteShape::Glow},
    {"supply_crate", 40, 40, SpriteShape::Crate},
    {"menu_backdrop", 1280, 720, SpriteShape::Backdrop},
    {"menu_background", 1280, 720, SpriteShape::Backdrop},
    {"button_buy", 260, 72, SpriteShape::Rounded},
    {"robot3", 200, 200, SpriteShape::Rounded},
};

TEST(SpriteLook, ASpriteNameChoosesItsShape) {
  for (const ShapeCase& c : kShapeCases) {
    SCOPED_TRACE(c.sprite);
    EXPECT_EQ(LookOf(c.sprite, c.w, c.h).shape, c.shape);
  }
}

// The shape alone does not decide this: "button_buy" and "robot3" are both Rounded in the table
// above, yet only "robot3" gets a caption.
TEST(SpriteLook, OnlyATileThatStandsForNothingKnownHasACaption) {
  EXPECT_EQ(LookOf("robot3", 200, 200).caption, "R3");
  for (const char* pictured : {"button_buy", "lowButton_on", "selected_badge", "free_badge", "cash"})
    EXPECT_EQ(LookOf(pictured, 120, 48).caption, "") << pictured;
}

TEST(SpriteLook, CashAndCoinsAreDifferentPictures) {
  EXPECT_NE(LookOf("cash", 40, 40).shape, LookOf("coin", 40, 40).shape);
  EXPECT_NE(LookOf("cash", 40, 40).color, LookOf("coin", 40, 40).color);
}

// Only the order of the counts is fixed, so the numbers may change as long as each size stays
// strictly above the one before.
TEST(SpriteLook, ALargerCoinRewardShowsMoreStacks) {
  const int small = LookOf("reward_coins_small", 96, 96).count,
            medium = LookOf("reward_coins_medium", 96, 96).count,
            large = LookOf("reward_coins_large", 96, 96).count;
  EXPECT_LT(small, medium);
  EXPECT_LT(medium, large);
}

// Every character of both campaigns is a figure of its own: no two share an outfit, none falls back to the
// plain soldier, and the Halloween hunters wear costumes no soldier wears.
TEST(SpriteLook, EveryCharacterIsAFigureInAnOutfitOfItsOwn) {
  std::set<Outfit> soldiers, hunters;
  // Looping over a braced list of pointers compiles only while both tables have the same type,
  // including their length if they are arrays.
  for (const auto* table : {&character_content::kNormalCharacters, &character_content::kHalloweenCharacters})
    for (const auto& c : *table) {
      SCOPED_TRACE(c.name);
      const SpriteLook look = LookOf(c.picture, 360, 400);
      // Stops the test at the first character that is no figure, since the outfit checks below
      // would tell nothing about it.
      ASSERT_EQ(look.shape, SpriteShape::Figure);
      EXPECT_FALSE(look.figure.bust);
      EXPECT_NE(look.figure.outfit, Outfit::Soldier);
      (table == &character_content::kNormalCharacters ? soldiers : hunters).insert(look.figure.outfit);
    }
  // A set keeps one copy of equal outfits, so two characters sharing one would leave it smaller
  // than the screen's number of characters.
  EXPECT_EQ(soldiers.size(), character_content::kCharactersPerScreen);
  EXPECT_EQ(hunters.size(), character_content::kCharactersPerScreen);
  for (Outfit o : hunters) EXPECT_FALSE(soldiers.contains(o));
}

// Both orders of each pair come up, so testing only "greater than" is enough, and a character
// paired with itself is skipped. Equal health or power asks for nothing, but a higher value needs
// a strictly higher armour or strength: limiting two different values to the same maximum would
// fail here.
TEST(SpriteLook, ATougherCharacterWearsHeavierArmourAndAStrongerOneIsBroader) {
  for (const auto* table : {&character_content::kNormalCharacters, &character_content::kHalloweenCharacters})
    for (const auto& a : *table)
      for (const auto& b : *table) {
        const FigureLook fa = FigureOf(a.picture), fb = FigureOf(b.picture);
        if (a.health > b.health) {
          EXPECT_GT(fa.armour, fb.armour) << a.name << " over " << b.name;
        }
        if (a.power > b.power) {
          EXPECT_GT(fa.strength, fb.strength) << a.name << " over " << b.name;
        }
      }
}

TEST(SpriteLook, ACharacterRewardIsABustAndTheVideoOneCarriesAPlayBadge) {
  const FigureLook plain = LookOf("reward_character", 96, 96).figure;
  const FigureLook video = LookOf("reward_character_video", 96, 96).figure;
  EXPECT_TRUE(plain.bust);
  EXPECT_FALSE(plain.video);
  EXPECT_TRUE(video.bust);
  EXPECT_TRUE(video.video);
}

TEST(SpriteLook, EachWeaponOfTheStoreHasASilhouetteOfItsKind) {
  std::set<WeaponKind> kinds;
  for (const auto& weapon : economy_content::kWeapons) {
    const SpriteLook look = LookOf(weapon.model, 400, 200);
    EXPECT_EQ(look.shape, SpriteShape::Weapon) << weapon.model;
    // The kind is derived twice, from the model's name through LookOf and from the weapon's own
    // name, and both must lead to the same silhouette.
    EXPECT_EQ(look.weapon, WeaponKindOf(weapon.name)) << weapon.name << " and its model agree";
    kinds.insert(look.weapon);
  }
  // As many kinds as weapons means that no two weapons in the store share a silhouette.
  EXPECT_EQ(kinds.size(), std::size(economy_content::kWeapons));
  // Model names and display names are both understood. "Sniper Rifle" and "hunting_rifle" share
  // the word rifle but differ in kind, so the more specific word has to win.
  const std::pair<const char*, WeaponKind> named[] = {
      {"weapon_pistol", WeaponKind::Pistol},   {"Shotgun", WeaponKind::Shotgun},
      {"weapon_mp5", WeaponKind::Smg},         {"weapon_ak47", WeaponKind::AssaultRifle},
      {"weapon_m4", WeaponKind::Carbine},      {"Sniper Rifle", WeaponKind::Sniper},
      {"Machine Gun", WeaponKind::MachineGun}, {"weapon_lmg", WeaponKind::MachineGun},
      {"hunting_rifle", WeaponKind::Rifle},
  };
  for (const auto& [name, kind] : named) EXPECT_EQ(WeaponKindOf(name), kind) << name;
}

TEST(SpriteLook, TheSameNameAlwaysHasTheSameColourAndDifferentNamesDiffer) {
  EXPECT_EQ(ColorOfName("robot1"), ColorOfName("robot1"));
  EXPECT_NE(ColorOfName("robot1"), ColorOfName("robot2"));
  // The two stars of the rating panel read as white and yellow, whatever their hash says.
  const ui::Color white = LookOf("whiteStar", 60, 60).color, yellow = LookOf("YellowStar", 60, 60).color;
  // Blue is the channel that tells the two apart, as white is high in it and yellow low.
  EXPECT_GT(white.b, 0.9f);
  EXPECT_LT(yellow.b, 0.5f);
  // "credits" contains the letters "red", but not as a word of its own, so its colour still comes
  // from ColorOfName.
  EXPECT_EQ(LookOf("credits", 60, 60).color, ColorOfName("credits")) << "a colour word inside another word";
}

TEST(SpriteLook, TheOnAndOffSpritesOfAPairShareTheirColourAndDifferInState) {
  const SpriteLook on = LookOf("lowButton_on", 120, 48), off = LookOf("lowButton_off", 120, 48);
  // The on or off ending must stay out of the colour, or a toggle would change its hue when
  // switched.
  EXPECT_EQ(on.color, off.color);
  EXPECT_EQ(on.state, SpriteState::On);
  EXPECT_EQ(off.state, SpriteState::Off);
  // A capital letter starts a new word just as an underscore does, so "soundOff" ends in the word
  // "Off".
  EXPECT_EQ(LookOf("soundOff", 60, 60).state, SpriteState::Off);
  EXPECT_EQ(LookOf("button", 60, 60).state, SpriteState::Plain) << "\"on\" ending a word is no state";
  EXPECT_EQ(LookOf("icon", 60, 60).state, SpriteState::Plain);
}

TEST(SpriteLook, ACaptionIsTheInitialsOfTheNamesWordsWithNumbersKept) {
  // Words break at underscores, spaces, capitals after small letters, and where digits begin:
  // "level12" is "level" and "12", giving "L12". A run of capitals counts as one word, so "XP"
  // gives "X", and a fourth word is dropped, so "a_b_c_d" gives "ABC".
  const std::pair<const char*, const char*> cases[] = {
      {"energy_bar", "EB"}, {"playButton", "PB"}, {"level12", "L12"}, {"robot 3", "R3"},
      {"a_b_c_d", "ABC"},   {"XP", "X"},          {"", ""},
  };
  for (const auto& [name, caption] : cases) EXPECT_EQ(CaptionOf(name), caption) << name;
}

// Every picture the menus show, painted as a 1920 x 1080 window shows it (1.5 window pixels a canvas pixel).
struct Sized {
  std::string sprite;
  float w, h;
};
// The sizes are in canvas pixels; the painting test scales them by 1.5, so a 360 x 400 character
// is painted 540 x 600.
std::vector<Sized> MenuSprites() {
  std::vector<Sized> all;
  for (const auto* table : {&character_content::kNormalCharacters, &character_content::kHalloweenCharacters})
    for (const auto& c : *table) all.push_back({c.picture, 360, 400});
  for (const auto& w : economy_content::kWeapons) all.push_back({w.model, 400, 200});
  for (const auto& r : economy_content::kCalendarRewards) all.push_back({r.sprite, 128, 128});
  const Sized more[] = {{"menu_backdrop", 1280, 720},
                        {"coin", 40, 40},
                        {"cash", 40, 40},
                        {"energy", 40, 40},
                        {"claim_get_it", 48, 48},
                        {"claim_watch_video", 48, 48},
                        {"reward_claimed", 96, 96},
                        {"reward_locked", 96, 96},
                        {"coins_burst", 160, 120},
                        {"star_yellow", 90, 90},
                        {"selected_badge", 160, 44},
                        {"button_highlight", 190, 60},
                        {"supply_crate", 40, 40},
                        {"bone", 40, 40},
                        {"skull", 40, 40}};
  all.insert(all.end(), std::begin(more), std::end(more));
  return all;
}

TEST(Pictures, EachPictureStaysWithinAFewHundredVerticesAndPaintsTheSameEveryTime) {
  ImDrawListSharedData shared;
  shared.SetCircleTessellationMaxError(0.3f);  // as the window's style has it
  const auto paint = [&](const Sized& p) {
    ImDrawList list(&shared);
    list._ResetForNewFrame();
    // Set after the reset, because _ResetForNewFrame overwrites the list's flags with the shared
    // data's initial ones.
    list.Flags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill;
    list.PushClipRect({0, 0}, {1920, 1080});
    PaintPicture(list, LookOf(p.sprite, p.w, p.h),
                 {{10, 10, p.w * 1.5f, p.h * 1.5f}, ui::kWhite, 1.5f, false});
    // Copied out because the draw list and its buffer are gone once the lambda returns.
    return std::vector<ImDrawVert>(list.VtxBuffer.begin(), list.VtxBuffer.end());
  };
  for (const Sized& p : MenuSprites()) {
    const auto first = paint(p), again = paint(p);
    SCOPED_TRACE(p.sprite);
    // Two bare rectangles take 8 vertices, so a picture has to be more than that.
    EXPECT_GT(first.size(), 8u) << "drawn at all";
    EXPECT_LE(first.size(), 700u);
    // Has to stop the test on a mismatch, since memcmp below reads the first run's length from
    // both buffers. The bytes cover position, texture coordinate and colour of each vertex.
    ASSERT_EQ(first.size(), again.size());
    EXPECT_EQ(std::memcmp(first.data(), again.data(), first.size() * sizeof(ImDrawVert)), 0);
  }
}

// Folders are dropped along with the extension, while a dot that opens the name does not start an
// extension, so ".hidden" stays whole.
TEST(BrandCard, TheBrandIsTheVideoFileNameWithoutItsExtension) {
  EXPECT_EQ(BrandCardPlayer::BrandName("Nimbo.mp4"), "Nimbo");
  EXPECT_EQ(BrandCardPlayer::BrandName("videos/Drusk.mp4"), "Drusk");
  EXPECT_EQ(BrandCardPlayer::BrandName("Ombra"), "Ombra");
  EXPECT_EQ(BrandCardPlayer::BrandName(".hidden"), ".hidden");
}

// A colour is "#" with six or eight hex digits in either case. Six digits give alpha 1; with
// eight, the last pair is the alpha, so "80" becomes 128 / 255. Five or seven digits, or a letter
// past f, give black.
TEST(BrandCard, TheBackgroundIsAHexColourAndBlackWhenItIsNot) {
  EXPECT_EQ(BrandCardPlayer::ParseColor("#000000"), ui::kBlack);
  EXPECT_EQ(BrandCardPlayer::ParseColor("#ff8000"), (ui::Color{1, 128 / 255.0f, 0, 1}));
  EXPECT_EQ(BrandCardPlayer::ParseColor("#FF000080"), (ui::Color{1, 0, 0, 128 / 255.0f}));
  for (const char* bad : {"", "black", "#12345", "#12345g", "123456#", "#1234567"})
    EXPECT_EQ(BrandCardPlayer::ParseColor(bad), ui::kBlack) << bad;
}

TEST(FrameStats, MediansCoverOnlyTheLastFramesSoAnOldHitchIsForgotten) {
  FrameStats stats;
  EXPECT_EQ(stats.Median().frame, 0);
  stats.Add({1.0, 0.5, 0.5});  // a hitch
  for (int i = 0; i < 3; ++i) stats.Add({0.016, 0.002, 0.004});
  EXPECT_DOUBLE_EQ(stats.Median().frame, 0.016);
  // Fills the whole window, which pushes out the four earlier frames; count() then stays at
  // kWindow instead of growing to kWindow + 4.
  for (std::size_t i = 0; i < FrameStats::kWindow; ++i) stats.Add({0.020, 0.003, 0.005});
  EXPECT_EQ(stats.count(), FrameStats::kWindow);
  EXPECT_DOUBLE_EQ(stats.Median().frame, 0.020);
  EXPECT_DOUBLE_EQ(stats.Median().logic, 0.003);
  EXPECT_DOUBLE_EQ(stats.Median().draw, 0.005);
}

TEST(FrameStats, TheMedianOfAnEvenCountIsBetweenTheMiddleTwo) {
  FrameStats stats;
  // Added out of order on purpose: sorted, the middle two are 0.020 and 0.030, and their mean is
  // 0.025.
  for (double t : {0.010, 0.030, 0.020, 0.040}) stats.Add({t, 0, 0});
  EXPECT_DOUBLE_EQ(stats.Median().frame, 0.025);
}

}  // namespace
}  // namespace app::desktop
