#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/desktop/sprite_look.h"
#include "app/game_runtime.h"
#include "frontend/daily_reward_ui.h"
#include "frontend/daily_rewards.h"
#include "frontend/daily_rewards_interface.h"
#include "frontend/handle_rate_us.h"
#include "frontend/menus_script_handler.h"
#include "loadout/character_halloween_sel.h"
#include "loadout/robot_selection_handler.h"
#include "loadout/weapon_selection_script.h"
#include "platform/ui/shown.h"
#include "window_fixture.h"

namespace desktop_testing {
namespace {

// The real menu in the window, on a fresh profile.
struct MenuPictures : WindowFixture {
  void SetUp() override {
    WindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    static int run = 0;
    data_dir = std::filesystem::temp_directory_path() /
               ("steeldrop-pictures-" + std::to_string(getpid()) + "-" + std::to_string(run++));
    std::filesystem::remove_all(data_dir);
    options.data_dir = data_dir.string();
    options.quiet = true;
    runtime = StartGame(*window, options);
    ASSERT_TRUE(
        StepUntil([&] { return Find("settingsDialoug(true)") && !Find("loadingScreenObject"); }, 200, 0.1));
    for (const char* dismiss : {"No", "buttonCloseWindow"})
      if (Find(dismiss)) {
        ClickOn(dismiss);
        Step();
      }
  }
  void TearDown() override {
    runtime.reset();
    if (!data_dir.empty()) std::filesystem::remove_all(data_dir);
    WindowFixture::TearDown();
  }
  engine::Engine& game() { return runtime->engine(); }
  Menus_Script_Handler& menu() { return *game().FindObjectOfType<Menus_Script_Handler>(true); }

  app::AppOptions options;
  std::filesystem::path data_dir;
  std::unique_ptr<app::GameRuntime> runtime;
};

// A rect of the shot, as the window shows that canvas rect.
struct Crop {
  int x, y, w, h;
};
Crop CropOf(const DesktopApp& window, const ui::Rect& canvas_rect) {
  const ui::Rect r = window.mapping().ToWindow(canvas_rect);
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

// Share of the pixels of the same crop that differ between two shots.
double ShareDiffering(const Screenshot& a, const Screenshot& b, const Crop& c) {
  int differing = 0, all = 0;
  for (int y = c.y; y < c.y + c.h; ++y)
    for (int x = c.x; x < c.x + c.w; ++x, ++all) differing += Differ(a.At(x, y), b.At(x, y));
  return all ? static_cast<double>(differing) / all : 0;
}

// Whether every row of the crop is of one colour: a band shaded from top to bottom, with nothing written
// on it.
bool RowsAreUniform(const Screenshot& shot, const Crop& c) {
  for (int y = c.y; y < c.y + c.h; ++y)
    for (int x = c.x + 1; x < c.x + c.w; ++x)
      if (Differ(shot.At(x, y), shot.At(c.x, y), 12)) return false;
  return true;
}

// Shows picture `shown` of a screen's set (the others hidden) and takes the shot.
Screenshot ShowOnly(MenuPictures& t, const std::vector<engine::Ref<engine::GameObject>>& pictures,
                    std::size_t shown) {
  for (std::size_t i = 0; i < pictures.size(); ++i) pictures[i]->SetActive(i == shown);
  return t.Shot();
}

// Each picture of a set is a shape on the screen, not a tile over its whole rect (its corners show what is
// under it), and differs from every other one.
void ExpectAllDifferent(const std::vector<Screenshot>& shots, const Screenshot& none, const Crop& crop,
                        const std::vector<std::string>& names) {
  const int corner = crop.w / 16;
  for (std::size_t i = 0; i < shots.size(); ++i) {
    EXPECT_GT(ShareDiffering(shots[i], none, crop), 0.03) << names[i] << " is drawn";
    for (const Crop c :
         {Crop{crop.x, crop.y, corner, corner}, Crop{crop.x + crop.w - corner, crop.y, corner, corner}})
      EXPECT_LT(ShareDiffering(shots[i], none, c), 0.05) << names[i] << " leaves its corners alone";
    for (std::size_t j = i + 1; j < shots.size(); ++j)
      EXPECT_GT(ShareDiffering(shots[i], shots[j], crop), 0.04) << names[i] << " and " << names[j];
  }
}

TEST_F(MenuPictures, EachCharacterOfBothScreensHasAPictureOfItsOwn) {
  ui::SetShown(menu().main_menu_screen, false);
  for (CharacterScreen* screen :
       std::initializer_list<CharacterScreen*>{game().FindObjectOfType<RobotSelectionHandler>(true),
                                               game().FindObjectOfType<CharacterHalloweenSel>(true)}) {
    ASSERT_TRUE(screen);
    screen->gameObject().SetActive(true);
    Step();
    std::vector<Screenshot> shots;
    std::vector<std::string> names;
    ui::Rect rect;
    for (std::size_t i = 0; i < screen->robotSprites.size(); ++i) {
      shots.push_back(ShowOnly(*this, screen->robotSprites, i));
      names.push_back(screen->robotSprites[i]->name() + " of " + screen->gameObject().name());
      const LaidOutWidget* shown = Find(screen->robotSprites[i]->name());
      ASSERT_TRUE(shown) << names.back();
      rect = shown->rect;
    }
    const Screenshot none = ShowOnly(*this, screen->robotSprites, screen->robotSprites.size());
    // The figure, without the character's name written under it.
    ExpectAllDifferent(shots, none, CropOf(*window, {rect.x, rect.y, rect.w, rect.h * 0.85f}), names);
    screen->gameObject().SetActive(false);
  }
}

TEST_F(MenuPictures, EachWeaponHasAPictureOfItsOwn) {
  ui::SetShown(menu().main_menu_screen, false);
  ui::SetShown(menu().WeaponSelection, true);
  Step();
  auto* screen = game().FindObjectOfType<WeaponSelectionScript>(true);
  ASSERT_TRUE(screen);
  std::vector<std::string> names;
  for (const auto& model : screen->_weapons) {
    model->parent()->SetActive(true);
    names.push_back(model->name());
  }
  // The lock and the price stay where they are; only the weapon changes.
  screen->_lockedImage->SetActive(false);
  std::vector<Screenshot> shots;
  ui::Rect rect;
  for (std::size_t i = 0; i < names.size(); ++i) {
    shots.push_back(ShowOnly(*this, screen->_weapons, i));
    const LaidOutWidget* shown = Find(names[i]);
    ASSERT_TRUE(shown) << names[i];
    rect = shown->rect;
  }
  ExpectAllDifferent(shots, ShowOnly(*this, screen->_weapons, names.size()), CropOf(*window, rect), names);
}

// A badge's label is its only writing: no placeholder caption under it, even for a sprite with no picture
// (the label's ink is made clear, so that anything else written there would show).
TEST_F(MenuPictures, NoCaptionIsWrittenUnderTheLabelOfABadge) {
  ClickOn("playButton_new");
  Step();
  const auto* robots = game().FindObjectOfType<RobotSelectionHandler>(true);
  ASSERT_TRUE(robots);
  for (engine::GameObject* badge : {robots->FreeOfCost.get(), robots->selectedImage.get()}) {
    ASSERT_TRUE(badge);
    SCOPED_TRACE(badge->name());
    badge->SetActive(true);
    auto* label = badge->GetChild(0)->GetComponent<ui::Text>();
    ASSERT_TRUE(label);
    label->color = ui::kClear;
    auto& image = *badge->GetComponent<ui::Image>();
    const std::string sprite = image.sprite.name;
    Step();
    ASSERT_TRUE(Find(badge->name()));
    const ui::Rect r = Find(badge->name())->rect;
    const Crop middle = CropOf(*window, {r.x + r.w * 0.25f, r.y + r.h * 0.2f, r.w * 0.5f, r.h * 0.45f});
    EXPECT_TRUE(RowsAreUniform(Shot(), middle)) << "its own picture";
    image.sprite.name = "mystery_tile";
    EXPECT_TRUE(RowsAreUniform(Shot(), middle)) << "a tile with no picture, under a label";
    label->SetEnabled(false);
    EXPECT_FALSE(RowsAreUniform(Shot(), middle)) << "without its label the tile is captioned";
    label->SetEnabled(true);
    image.sprite.name = sprite;
  }
}

// No sprite the menus show or switch to is left to a placeholder tile.
TEST_F(MenuPictures, EverySpriteOfTheMenusHasAPicture) {
  std::vector<ui::Sprite> sprites;
  for (const ui::Image* image : game().FindObjectsOfType<ui::Image>(true)) sprites.push_back(image->sprite);
  for (const CharacterScreen* screen : game().FindObjectsOfType<CharacterScreen>(true))
    sprites.insert(sprites.end(), {screen->BuySprite, screen->UnlockSprite});
  for (const DailyRewardUI* tile : game().FindObjectsOfType<DailyRewardUI>(true))
    sprites.insert(sprites.end(), {tile->LockImage, tile->ClaimImage});
  for (const DailyRewardsInterface* calendar : game().FindObjectsOfType<DailyRewardsInterface>(true))
    sprites.insert(sprites.end(), {calendar->WatchVideo, calendar->Getit});
  for (const DailyRewards* calendar : game().FindObjectsOfType<DailyRewards>(true))
    for (const Reward& reward : calendar->rewards) sprites.push_back(reward.sprite);
  for (const handleRateUs* rating : game().FindObjectsOfType<handleRateUs>(true))
    sprites.insert(sprites.end(), {rating->whiteStar, rating->YellowStar});
  const Menus_Script_Handler& m = menu();
  sprites.insert(sprites.end(), {m.lowButton_ON, m.lowButton_OFF, m.mediumButton_ON, m.mediumButton_OFF,
                                 m.highButton_ON, m.highButton_OFF});
  EXPECT_GT(sprites.size(), 40u);
  for (const ui::Sprite& sprite : sprites) {
    if (sprite.empty()) continue;
    const app::desktop::SpriteLook look = app::desktop::LookOf(sprite.name, sprite.size.x, sprite.size.y);
    EXPECT_TRUE(look.caption.empty()) << sprite.name << " is drawn as a placeholder";
  }
}

}  // namespace
}  // namespace desktop_testing
