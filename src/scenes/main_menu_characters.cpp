/*
 * Builds the two character screens from one shared template. MakeScreen creates a panel with its
 * component, then fills it with pictures, stats and controls taken from a table in
 * character_content. Widgets reach the component through fields of the common base
 * CharacterScreen, and clicks come back through its methods. Extras of the normal screen are added
 * next and the buying dialogs last, because later siblings have to lie on top.
 */
#include <string>

#include "loadout/character_halloween_sel.h"
#include "loadout/character_screen.h"
#include "loadout/robot_selection_handler.h"
#include "scenes/character_content.h"
#include "scenes/main_menu_build.h"
#include "scenes/ui_builders.h"

using scene_ui::Call;
using scene_ui::Layout;
using C = CharacterScreen;

namespace {

using character_content::CharacterEntry;
using Characters = std::array<CharacterEntry, character_content::kCharactersPerScreen>;

// Holds a reference to the character table and bare pointers to the strings, so all of them must
// outlive it; the callers below pass it as a temporary that lasts for one MakeScreen call.
struct ScreenLook {
  const char* name;
  const char* title;
  const Characters& characters;
  ui::Color color;
};

std::string Indexed(const char* field, std::size_t i) {
  return std::string(field) + "[" + std::to_string(i) + "]";
}

// The walkthrough makes the Buy, Yes and OK buttons pulse.
void AddPulse(ui::Button& button) {
  button.gameObject().AddComponent<ui::Animation>().clips = {"pulse"};
}

// The characters' pictures and stats, and the configured values of the screen.
void BuildCharacters(C& screen, engine::GameObject& panel, const Characters& characters) {
  // Counts along with the loop because prices sit in a separate table. The sprite, the four stats
  // and the price are appended together, so index i means the same character in every list;
  // skipping one push would shift all later characters.
  std::size_t i = 0;
  for (const CharacterEntry& c : characters) {
    auto& picture = scene_ui::MakeImage(panel, Indexed("robotSprites", i), {c.picture, {360, 400}});
    Layout(picture).Centre(0.42f, 0.47f, 360, 400);
    // The pictures are stacked on one spot, so each starts hidden and shows only when activated.
    // The name below is a child of the picture and appears and vanishes with it.
    picture.gameObject().SetActive(false);
    Layout(scene_ui::MakeText(picture.gameObject(), "characterName", c.name, 34, scene_ui::kGold))
        .Place(0, 350, 360, 50);
    screen.robotSprites.emplace_back(&picture.gameObject());
    screen.staminaDetails.push_back(c.stamina);
    screen.healthDetails.push_back(c.health);
    screen.energyDetails.push_back(c.energy);
    screen.powerDetails.push_back(c.power);
    screen.costDetails.push_back(character_content::kCharacterPrices[i]);
    ++i;
  }
  // A child of the panel and not of a picture, so one badge serves all characters. It is made
  // after the loop to lie over them.
  auto& selected = scene_ui::MakeImage(panel, "selectedImage", {"selected_badge", {160, 44}});
  Layout(selected).Centre(0.42f, 0.47f, 160, 44, 0, -220);
  Layout(scene_ui::MakeText(selected.gameObject(), "selectedLabel", character_content::kSelectedLabel, 24))
      .Stretch();
  screen.selectedImage = &selected.gameObject();
}

// Stat bars, price, Buy or Select, arrows, balance, video and back.
void BuildControls(C& screen, engine::GameObject& panel) {
  struct Bar {
    const char* name;
    const char* label;
    // A pointer to member lets one loop fill four different fields of the component.
    engine::Ref<ui::Image> C::*field;
  };
  const Bar bars[] = {{"stamina", "Stamina", &C::stamina},
                      {"health", "Health", &C::health},
                      {"energy", "Energy", &C::energy},
                      {"power", "Power", &C::power}};
  // Rows are 56 apart: 170, 226, 282 and 338. A bar is 24 high beside a 36 high label, so it
  // starts 6 lower to be centred on it.
  float y = 170;
  for (const Bar& bar : bars) {
    Layout(scene_ui::MakeText(panel, std::string(bar.name) + "Label", bar.label, 24)).Place(800, y, 130, 36);
    auto& fill = scene_ui::MakeImage(panel, bar.name, {"stat_bar", {260, 24}});
    Layout(fill).Place(940, y + 6, 260, 24);
    screen.*bar.field = &fill;
    y += 56;
  }
  Layout(scene_ui::MakeImage(panel, "priceIcon", {"coin", {36, 36}})).Place(900, 410, 36, 36);
  auto& cost = scene_ui::MakeText(panel, "cost", "0", 32, scene_ui::kGold);
  // Left alignment keeps the number starting at 946, just past the icon's right edge at 936,
  // however many digits it has.
  cost.align = ui::TextAlign::Left;
  Layout(cost).Place(946, 408, 200, 40);
  screen.cost = &cost;

  // Must be set before the button's image is given BuySprite below. Both sprites have the button's
  // size, 260 x 72, so either fits without a new layout.
  screen.BuySprite = {"button_buy", {260, 72}};
  screen.UnlockSprite = {"button_unlock", {260, 72}};
  auto& buy = scene_ui::MakeButton(panel, "buyButton", "Buy", Call(screen, &C::BuyClicked));
  Layout(buy).Place(880, 480, 260, 72);
  buy.gameObject().AddComponent<ui::Image>().sprite = screen.BuySprite;
  AddPulse(buy);
  screen.buyButton = &buy.gameObject();
  auto& free = scene_ui::MakeImage(panel, "FreeOfCost", {"free_badge", {90, 44}});
  // Spans x 1110 to 1200 and y 456 to 500, so it overlaps the top right corner of the Buy button,
  // which ends at x 1140 and starts at y 480.
  Layout(free).Place(1110, 456, 90, 44);
  Layout(scene_ui::MakeText(free.gameObject(), "freeLabel", character_content::kFreeLabel, 24)).Stretch();
  free.gameObject().SetActive(false);
  screen.FreeOfCost = &free.gameObject();
  auto& select = scene_ui::MakeButton(panel, "selectButton", "Select", Call(screen, &C::SelectClicked));
  // The same rectangle as the Buy button. Neither is hidden here, so the two overlap until one of
  // them is deactivated.
  Layout(select).Place(880, 480, 260, 72);
  screen.selectButton = &select.gameObject();

  // The flag is the direction: true for left, false for right. With a centre offset of 240, half
  // an arrow (40) and half a picture (180), a gap of 20 remains on each side.
  auto& left = scene_ui::MakeButton(panel, "leftArrow", "<", Call(screen, &C::ArrowClicked, true));
  Layout(left).Centre(0.42f, 0.47f, 80, 80, -240, 0);
  screen.leftArrow = &left.gameObject();
  auto& right = scene_ui::MakeButton(panel, "rightArrow", ">", Call(screen, &C::ArrowClicked, false));
  Layout(right).Centre(0.42f, 0.47f, 80, 80, 240, 0);
  screen.rightArrow = &right.gameObject();

  auto& back = scene_ui::MakeButton(panel, "backButton", "Back", Call(screen, &C::BackClicked));
  Layout(back).Place(40, 28, 160, 56);
  screen.backButton = &back.gameObject();
  auto& why = scene_ui::MakeText(panel, "BackLockedHint", C::kBackLockedReason, 24, scene_ui::kGold);
  why.align = ui::TextAlign::Left;
  Layout(why).Place(40, 88, 360, 34);
  // Hidden until there is a reason to show it; it sits right under the Back button, which ends at
  // y 84.
  why.gameObject().SetActive(false);
  screen.BackLockedHint = &why.gameObject();

  screen.totalCoinsText = &scene_ui::MakeCoinCounter(panel, "totalCoinsText");

  auto& video = scene_ui::MakeButton(panel, "watchVideoButton", character_content::kVideoLabel,
                                     Call(screen, &C::watchVideoToGetCoins));
  Layout(video).Place(840, 620, 400, 64);
  screen.watchVideoButton = &video.gameObject();
}

// The buying dialogs lie over the character, its badges, arrows, stats, price and Buy button, covering them
// whole: from the left arrow's right (which stays) to the right of the free badge, from over the selected
// badge to under the Buy button.
constexpr ui::Rect kDialogRect{345, 112, 860, 448};

// Shares its name with the helper it wraps, so the scene_ui qualifier in the call is needed;
// without it the function would call itself. The rectangle ends at x 1205 and y 560, just past the
// free badge (1200) and the Buy button (552), so moving either means checking it again.
engine::GameObject& MakeDialog(engine::GameObject& panel, const char* name) {
  auto& dialog = scene_ui::MakeDialog(panel, name).gameObject();
  Layout(dialog).Place(kDialogRect.x, kDialogRect.y, kDialogRect.w, kDialogRect.h);
  dialog.SetActive(false);
  return dialog;
}

// The buying dialogs, over everything else on the screen.
void BuildDialogs(C& screen, engine::GameObject& panel) {
  auto& confirm = MakeDialog(panel, "confirmationDialogue");
  screen.confirmationDialogue = &confirm;
  auto& question = scene_ui::MakeText(confirm, "ConfirmationText", character_content::kBuyQuestion, 30);
  Layout(question).Place(60, 110, kDialogRect.w - 120, 100);
  screen.ConfirmationText = &question;
  auto& yes = scene_ui::MakeButton(confirm, "yesButton", "Yes", Call(screen, &C::YesClicked));
  // Positions are relative to the dialog. Yes spans 190 to 390 and No 470 to 670, leaving 190 free
  // on both sides of the 860 width.
  Layout(yes).Place(190, 290, 200, 64);
  AddPulse(yes);
  screen.yesButton = &yes.gameObject();
  auto& no = scene_ui::MakeButton(confirm, "noButton", "No", Call(screen, &C::NoClicked));
  Layout(no).Place(470, 290, 200, 64);
  screen.noButton = &no.gameObject();

  auto& success = MakeDialog(panel, "purchaseSuccessfulDialogue");
  screen.purchaseSuccessfulDialogue = &success;
  auto& headline =
      scene_ui::MakeText(success, "PurchaseText", character_content::kPurchasedHeadline, 34, scene_ui::kGold);
  Layout(headline).Place(60, 120, kDialogRect.w - 120, 90);
  screen.PurchaseText = &headline;
  // The flag tells the shared handler which dialog was closed: false here, true for the one about
  // missing coins.
  auto& ok = scene_ui::MakeButton(success, "okButton", "OK", Call(screen, &C::OkButtonClicked, false));
  Layout(ok).Place((kDialogRect.w - 200) / 2, 290, 200, 64);
  AddPulse(ok);
  screen.okButton = &ok.gameObject();

  // The trailing underscore is there because short is a keyword. This dialog's OK button is
  // neither kept in a field nor given a pulse.
  auto& short_ = MakeDialog(panel, "notEnoughCoinsDialogue");
  screen.notEnoughCoinsDialogue = &short_;
  Layout(scene_ui::MakeText(short_, "notEnoughCoinsText", character_content::kNotEnoughCoinsText, 26))
      .Place(60, 110, kDialogRect.w - 120, 120);
  Layout(scene_ui::MakeButton(short_, "OkButtonClicked(true)", "OK", Call(screen, &C::OkButtonClicked, true)))
      .Place((kDialogRect.w - 200) / 2, 290, 200, 64);
}

// A screen's panel with its component. The component hides the panel when it wakes; it is built shown so
// that it wakes with the scene and registers itself.
template <class Screen>
Screen& MakeScreen(MainMenuBuild& b, const ScreenLook& look) {
  auto& panel = scene_ui::MakePanel(b.canvas, look.name, look.color).gameObject();
  // Must exist before the builders below, which write its fields and bind clicks to it. They take
  // a CharacterScreen reference, so Screen has to derive from that class.
  auto& screen = panel.AddComponent<Screen>();
  Layout(scene_ui::MakeText(panel, "characterTitle", look.title, 44, scene_ui::kGold))
      .Centre(0.5f, 0.08f, 700, 64);
  BuildCharacters(screen, panel, look.characters);
  BuildControls(screen, panel);
  return screen;
}

// The normal screen's direct buttons, one per character, each with its highlight as first child.
void BuildCharacterButtons(RobotSelectionHandler& screen, const Characters& characters) {
  engine::GameObject& panel = screen.gameObject();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    // Button i opens character i, so the buttons must keep the order of the table that filled
    // robotSprites. Rows are 72 apart, which puts button 2 at y 274.
    auto& button =
        scene_ui::MakeButton(panel, Indexed("characterButtons", i), characters[i].name,
                             Call(screen, &RobotSelectionHandler::OpenCharacter, static_cast<int>(i)));
    Layout(button).Place(40, 130 + static_cast<float>(i) * 72, 190, 60);
    auto& highlight = scene_ui::MakeImage(button.gameObject(), "highlight", {"button_highlight", {190, 60}});
    highlight.color = scene_ui::kGold;
    highlight.gameObject().SetActive(false);
    screen.characterButtons.emplace_back(&button.gameObject());
  }
}

void BuildCoinAnimation(RobotSelectionHandler& screen) {
  auto& burst = scene_ui::MakeImage(screen.gameObject(), "coinsAnim", {"coins_burst", {160, 120}});
  Layout(burst).Place(1070, 80, 160, 120);
  // Made before the amount so that the text lies over the box. The amount is fixed text and is not
  // kept in a field.
  scene_ui::MakeAmountBox(burst.gameObject());
  Layout(scene_ui::MakeText(burst.gameObject(), "amount", "+400", 28, scene_ui::kGold)).Place(0, 84, 160, 36);
  burst.gameObject().SetActive(false);
  screen.coinsAnim = &burst.gameObject();
}

}  // namespace

// The two campaigns' character screens, full screens that replace the main panel.
void BuildCharacterScreens(MainMenuBuild& b) {
  auto& normal =
      MakeScreen<RobotSelectionHandler>(b, {"robotSelection", character_content::kNormalTitle,
                                            character_content::kNormalCharacters, scene_ui::kPanel});
  // The direct buttons and the coin burst exist on this screen only. They go in before the
  // dialogs, whose rectangle overlaps the burst's.
  BuildCharacterButtons(normal, character_content::kNormalCharacters);
  BuildCoinAnimation(normal);
  BuildDialogs(normal, normal.gameObject());
  b.menu.robotSelection = &normal.gameObject();

  // Unlike the normal screen, this one is not stored in b.menu here.
  auto& halloween = MakeScreen<CharacterHalloweenSel>(
      b, {"CharacterHalloweenSel", character_content::kHalloweenTitle,
          character_content::kHalloweenCharacters, scene_ui::kHalloweenPanel});
  BuildDialogs(halloween, halloween.gameObject());
}
