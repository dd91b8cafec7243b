/*
 * Turns a sprite's name, and for some pictures its size, into a description of what to paint.
 * LookOf first strips an on/off ending, so both halves of a pair get the same colour, then walks
 * an ordered chain of name tests in which the first match wins. Some tests look for a substring
 * anywhere and others for a whole word, and changing one into the other changes which names it
 * catches. Characters and weapons are also looked up in the game's content tables. Nothing is
 * cached or kept between calls, so equal arguments give equal looks.
 */
#include "app/desktop/sprite_look.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "scenes/character_content.h"
#include "scenes/main_menu_economy_content.h"

namespace app::desktop {
namespace {

// The cast through unsigned char is needed because std::tolower is undefined for negative values,
// which a plain char above 127 can be.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Case counts here, so "Star" and "star" hash differently. The multiplication wraps modulo 2^32 by
// design, and reading bytes as unsigned gives the same hash whether or not char is signed.
std::uint32_t HashOf(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  return h;
}

bool Has(const std::string& lower, std::string_view word) {
  return lower.find(word) != std::string::npos;
}

// The name's words, lower case: split at separators, digits and camel humps ("YellowStar" -> yellow, star).
std::vector<std::string> Words(std::string_view name) {
  std::vector<std::string> words;
  std::string word;
  char previous = 0;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Only an upper-case letter straight after a lower-case one starts a word, so a run of
    // capitals stays together: "HUDIcon" gives the single word "hudicon". Digits are dropped, so
    // "weapon_ak47" gives "weapon" and "ak".
    const bool hump = std::isupper(u) && previous && std::islower(static_cast<unsigned char>(previous));
    if (!std::isalpha(u) || hump) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    }
    if (std::isalpha(u)) word += static_cast<char>(std::tolower(u));
    previous = c;
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Takes the hue as a fraction of a turn, not negative. The turn is cut into six sectors, each with
// one channel at full chroma c, one at the ramp x and one at zero; m then lifts all three to the
// wanted brightness. A hue of 1/3 gives hp = 2 and x = 0, so only green is raised.
ui::Color FromHsv(float h, float s, float v) {
  const float c = v * s;
  const float hp = h * 6.0f;
  const float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hp) % 6) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  const float m = v - c;
  return {r + m, g + m, b + m, 1};
}

// A colour the name spells out ("YellowStar", "white_star") wins over the hashed one.
struct NamedColor {
  std::string_view word;
  ui::Color color;
};
// Compared with whole words from Words, so each entry must be lower case and letters only.
constexpr NamedColor kNamedColors[] = {
    {"yellow", {0.98f, 0.84f, 0.25f, 1}}, {"white", {0.94f, 0.94f, 0.94f, 1}},
    {"grey", {0.55f, 0.56f, 0.58f, 1}},   {"gray", {0.55f, 0.56f, 0.58f, 1}},
    {"black", {0.12f, 0.12f, 0.13f, 1}},  {"red", {0.86f, 0.26f, 0.24f, 1}},
    {"green", {0.30f, 0.74f, 0.36f, 1}},  {"blue", {0.27f, 0.50f, 0.88f, 1}},
    {"orange", {0.95f, 0.56f, 0.18f, 1}},
};

}  // namespace

ui::Color ColorOfName(std::string_view name) {
  // The three parts come from different bits of the hash, so names close in hue can still differ
  // in strength. Saturation falls in 0.40 to 0.59 and value in 0.62 to 0.81.
  const std::uint32_t h = HashOf(name);
  const float hue = static_cast<float>(h % 360) / 360.0f;
  const float saturation = 0.40f + static_cast<float>((h >> 9) % 20) / 100.0f;
  const float value = 0.62f + static_cast<float>((h >> 17) % 20) / 100.0f;
  return FromHsv(hue, saturation, value);
}

std::string CaptionOf(std::string_view name) {
  std::string caption;
  bool word_start = true;
  char previous = 0;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // The limit counts characters, not words, so it can also stop inside a number: "level1234"
    // gives "L12".
    if (caption.size() >= 3) break;
    if (std::isdigit(u)) {
      caption += c;  // numbers are kept whole: "level12" -> "L12"
      word_start = false;
    } else if (std::isalpha(u)) {
      // Digits do not start a new word here, unlike in Words: "mp5gun" gives "M5", with nothing
      // for "gun".
      const bool camel_hump =
          std::isupper(u) && previous && std::islower(static_cast<unsigned char>(previous));
      if (word_start || camel_hump) caption += static_cast<char>(std::toupper(u));
      word_start = false;
    } else {
      word_start = true;
    }
    previous = c;
  }
  return caption;
}

// The returned view points into the caller's text and must not outlive it. The state is written on
// every call, Plain when no ending matches.
std::string_view PairName(std::string_view name, SpriteState& state) {
  state = SpriteState::Plain;
  const std::string lower = Lower(name);
  struct Suffix {
    std::string_view text;
    SpriteState state;
  };
  // Longest first, so that "_off" is not read as "_of" + "f".
  constexpr Suffix kSuffixes[] = {{"_off", SpriteState::Off},
                                  {"off", SpriteState::Off},
                                  {"_on", SpriteState::On},
                                  {"on", SpriteState::On}};
  for (const Suffix& suffix : kSuffixes) {
    // The name must be longer than the suffix, so a sprite called just "on" or "_off" stays whole
    // and a stem is never empty. Trying the underscore forms first also keeps a trailing
    // underscore out of the stem: "low_On" gives "low".
    if (lower.size() <= suffix.text.size() || !lower.ends_with(suffix.text)) continue;
    const std::string_view stem = name.substr(0, name.size() - suffix.text.size());
    // A bare "on"/"off" ending must start a word ("soundOn", "musicOff"), not end one ("button", "icon").
    const char first = name[stem.size()];
    if (suffix.text[0] != '_' && !std::isupper(static_cast<unsigned char>(first))) continue;
    state = suffix.state;
    return stem;
  }
  return name;
}

namespace {

// For short words that would turn up inside longer ones; Has and HasAny match anywhere in the
// name.
bool HasWord(const std::vector<std::string>& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool HasAny(const std::string& lower, std::initializer_list<std::string_view> parts) {
  for (std::string_view part : parts)
    if (Has(lower, part)) return true;
  return false;
}

// The match is exact and case-sensitive. Should both tables hold a picture, the normal campaign's
// entry wins. The result points into the table, and is null when no entry has the picture.
const character_content::CharacterEntry* CharacterWithPicture(std::string_view picture) {
  for (const auto* table : {&character_content::kNormalCharacters, &character_content::kHalloweenCharacters})
    for (const auto& entry : *table)
      if (picture == entry.picture) return &entry;
  return nullptr;
}

struct OutfitWord {
  std::string_view word;
  Outfit outfit;
};
constexpr OutfitWord kOutfitWords[] = {
    {"recruit", Outfit::Recruit},     {"ranger", Outfit::Ranger},         {"commando", Outfit::Commando},
    {"marksman", Outfit::Marksman},   {"juggernaut", Outfit::Juggernaut}, {"ghost", Outfit::Ghost},
    {"scarecrow", Outfit::Scarecrow}, {"pumpkin", Outfit::PumpkinHead},   {"mummy", Outfit::Mummy},
    {"wolf", Outfit::Werewolf},       {"vampire", Outfit::Vampire},       {"reaper", Outfit::Reaper},
};

// The model comparison needs the original case, while the word tests need the lower-case copy,
// hence both parameters.
bool IsWeaponName(std::string_view name, const std::string& lower) {
  for (const auto& weapon : economy_content::kWeapons)
    if (name == weapon.model) return true;
  return HasAny(lower, {"weapon", "gun", "pistol", "rifle", "sniper"});
}

// Reward sizes in the names of the calendar's coin rewards.
int StacksOf(const std::string& lower) {
  if (Has(lower, "large") || Has(lower, "big")) return 3;
  if (Has(lower, "medium")) return 2;
  return 1;
}

}  // namespace

FigureLook FigureOf(std::string_view sprite_name) {
  FigureLook figure;
  const std::string lower = Lower(sprite_name);
  const auto* entry = CharacterWithPicture(sprite_name);
  // The table's display name is searched together with the sprite name, since either may hold the
  // outfit word.
  const std::string named = entry ? Lower(entry->name) + " " + lower : lower;
  // The loop does not stop at a match, so the last matching row decides: a name with both "ghost"
  // and "reaper" becomes Reaper.
  for (const OutfitWord& o : kOutfitWords)
    if (Has(named, o.word)) figure.outfit = o.outfit;
  if (entry) {
    figure.armour = entry->health;
    figure.strength = entry->power;
  } else {
    // A character the tables do not know still keeps its own build.
    const std::uint32_t h = HashOf(sprite_name);
    // Both values lie between 0.25 and 0.74, taken from separate parts of the hash so that armour
    // and strength vary apart.
    figure.armour = 0.25f + static_cast<float>(h % 50) / 100.0f;
    figure.strength = 0.25f + static_cast<float>((h >> 8) % 50) / 100.0f;
  }
  figure.video = Has(lower, "video");
  return figure;
}

// Specific kinds are tested before general ones, so "Sniper Rifle" is a Sniper, and Rifle is left
// for names that match nothing. Model names with digits need the substring test because Words
// drops digits: "m4" would shrink to "m". "ak" and "mg" are matched as words because such short
// pairs occur inside others, such as "ak" in "breaker".
WeaponKind WeaponKindOf(std::string_view name) {
  const std::string lower = Lower(name);
  const std::vector<std::string> words = Words(name);
  if (HasAny(lower, {"sniper", "marksman", "awp", "barrett"})) return WeaponKind::Sniper;
  if (Has(lower, "shotgun")) return WeaponKind::Shotgun;
  if (HasAny(lower, {"pistol", "handgun", "revolver", "glock", "deagle"})) return WeaponKind::Pistol;
  if (HasAny(lower, {"mp5", "mp7", "smg", "uzi", "p90"})) return WeaponKind::Smg;
  if (HasAny(lower, {"machine", "lmg", "minigun", "m249"}) || HasWord(words, "mg"))
    return WeaponKind::MachineGun;
  if (HasWord(words, "ak") || Has(lower, "kalash")) return WeaponKind::AssaultRifle;
  if (HasAny(lower, {"m4", "m16", "carbine"})) return WeaponKind::Carbine;
  return WeaponKind::Rifle;
}

SpriteLook LookOf(std::string_view sprite_name, float width, float height) {
  SpriteLook look;
  if (sprite_name.empty()) return look;
  const std::string_view pair = PairName(sprite_name, look.state);
  const std::string lower = Lower(pair);
  const std::vector<std::string> words = Words(pair);
  look.color = ColorOfName(pair);
  // Each match overwrites the last, so the final colour word in the name wins. Branches below that
  // set their own colour override this in turn.
  for (const std::string& word : words)
    for (const NamedColor& named : kNamedColors)
      if (word == named.word) look.color = named.color;
  // At least twice as wide as high: 200 x 100 counts as wide, 190 x 100 does not.
  const bool wide = width >= 2 * height;

  // Tested first, so a character's picture stays a figure whatever other words its name has.
  if (CharacterWithPicture(pair) || HasWord(words, "character")) {
    look.shape = SpriteShape::Figure;
    look.figure = FigureOf(pair);
    look.figure.bust = !CharacterWithPicture(pair);  // a reward tile shows who comes, not who it is
  } else if (Has(lower, "lock")) {
    look.shape = SpriteShape::Padlock;
    // "reward_locked" is laid over a picture and takes a fixed grey; a name with only "lock" keeps
    // the colour found above.
    look.overlay = Has(lower, "locked");
    if (look.overlay) look.color = {0.30f, 0.32f, 0.36f, 1};
  } else if (IsWeaponName(pair, lower)) {
    look.shape = SpriteShape::Weapon;
    look.weapon = WeaponKindOf(pair);
  } else if (Has(lower, "claimed") || HasWord(words, "check") || HasWord(words, "tick") ||
             HasWord(words, "done")) {
    // Comes before the gift test so that "gift_claimed" shows a tick rather than another present.
    look.shape = SpriteShape::Check;
  } else if (HasWord(words, "video") || HasWord(words, "movie")) {
    look.shape = SpriteShape::Video;
  } else if (HasAny(lower, {"gift", "present"}) || HasWord(words, "claim")) {
    look.shape = SpriteShape::Gift;
  } else if (Has(lower, "coin") && HasAny(lower, {"burst", "anim"})) {
    // The coin tests run from narrow to broad, because "coins" contains "coin": "coins_anim" is a
    // burst, "coins_large" three stacks, and "coin_icon" a single coin.
    look.shape = SpriteShape::CoinBurst;
  } else if (Has(lower, "coins")) {
    look.shape = SpriteShape::CoinStack;
    look.count = StacksOf(lower);
  } else if (Has(lower, "coin") || Has(lower, "gold")) {
    look.shape = SpriteShape::Coin;
    look.color = {0.96f, 0.76f, 0.22f, 1};
  } else if (HasAny(lower, {"cash", "money", "dollar", "banknote"})) {
    look.shape = SpriteShape::Cash;
    look.color = {0.42f, 0.72f, 0.40f, 1};
  } else if (Has(lower, "star")) {
    look.shape = SpriteShape::Star;
  } else if ((Has(lower, "bar") || Has(lower, "fill") || Has(lower, "energy")) && wide) {
    // Needs the shape as well as the word, and must precede the energy icon: "energy" at 300 x 40
    // is a strip, at 64 x 64 a bolt.
    look.shape = SpriteShape::Bar;
  } else if (HasAny(lower, {"energy", "bolt", "lightning"})) {
    look.shape = SpriteShape::Energy;
    look.color = {1.0f, 0.84f, 0.22f, 1};
  } else if (HasAny(lower, {"badge", "ribbon"})) {
    look.shape = SpriteShape::Badge;
    if (Has(lower, "selected")) look.color = {0.24f, 0.62f, 0.32f, 1};
    // Runs after the "selected" test, so a name with both words gets the "free" colour.
    if (Has(lower, "free")) look.color = {0.90f, 0.36f, 0.20f, 1};
  } else if (HasAny(lower, {"highlight", "glow"})) {
    look.shape = SpriteShape::Glow;
    look.color = ui::kWhite;  // the image's tint is the light's colour
  } else if (HasAny(lower, {"crate", "supply", "supplies"})) {
    look.shape = SpriteShape::Crate;
  } else if (Has(lower, "bone")) {
    look.shape = SpriteShape::Bone;
  } else if (Has(lower, "skull")) {
    look.shape = SpriteShape::Skull;
  } else if (HasAny(lower, {"backdrop", "background"}) || (width >= 480 && height >= 270)) {
    // Size alone is enough here, so a picture of 480 x 270 or more that matched nothing above is a
    // backdrop whatever its name.
    look.shape = SpriteShape::Backdrop;
  } else {
    look.shape = SpriteShape::Rounded;
    // A button's face is a picture of its own; only a tile that stands for nothing known is captioned.
    if (!HasWord(words, "button")) look.caption = CaptionOf(pair);
    if (HasWord(words, "buy")) look.color = {0.22f, 0.62f, 0.30f, 1};
  }
  return look;
}

}  // namespace app::desktop
