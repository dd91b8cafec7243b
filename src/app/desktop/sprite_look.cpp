/*
 * Derives a drawable look for a sprite from its name and size alone. LookOf first strips an on/off
 * ending with PairName, so both sprites of a pair share one colour and shape and differ only in
 * state. The colour comes from a hash of the remaining name unless one of its words names a
 * colour, and the shape from words found in the name, then from the size. Sprites that match no
 * special shape become rounded boxes with a short caption.
 */
#include "app/desktop/sprite_look.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <vector>

namespace app::desktop {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed: passing a negative char to tolower is undefined.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A plain substring search; both arguments must already be lower case.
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
    // A hump is a capital right after a small letter, so runs of capitals stay together: "HUDIcon"
    // gives the single word "hudicon".
    const bool hump = std::isupper(u) && previous && std::islower(static_cast<unsigned char>(previous));
    // A separator or digit only ends the word, while a hump's capital ends it and then starts the
    // next one below.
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

// Expects h, s and v from 0 to 1. c is the spread between the strongest and weakest channel, x the
// middle channel's share, and m lifts all three so that the strongest equals v. For h 0.25, s 0.5,
// v 0.8: c = 0.4, x = 0.2, sector 1 and m = 0.4, which gives (0.6, 0.8, 0.4).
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
// Compared with whole words from Words, so "hundred" does not count as red.
constexpr NamedColor kNamedColors[] = {
    {"yellow", {0.98f, 0.84f, 0.25f, 1}}, {"white", {0.94f, 0.94f, 0.94f, 1}},
    {"grey", {0.55f, 0.56f, 0.58f, 1}},   {"gray", {0.55f, 0.56f, 0.58f, 1}},
    {"black", {0.12f, 0.12f, 0.13f, 1}},  {"red", {0.86f, 0.26f, 0.24f, 1}},
    {"green", {0.30f, 0.74f, 0.36f, 1}},  {"blue", {0.27f, 0.50f, 0.88f, 1}},
    {"orange", {0.95f, 0.56f, 0.18f, 1}},
};

}  // namespace

// The same name gives the same colour in every run, and letter case matters because the raw bytes
// are hashed. Saturation stays within 0.40 to 0.59 and value within 0.62 to 0.81, so hashed
// colours are neither garish nor very dark. They use higher bits of the hash than the plain
// remainder taken for the hue, so names with close hues can still differ.
ui::Color ColorOfName(std::string_view name) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  const float hue = static_cast<float>(h % 360) / 360.0f;
  const float saturation = 0.40f + static_cast<float>((h >> 9) % 20) / 100.0f;
  const float value = 0.62f + static_cast<float>((h >> 17) % 20) / 100.0f;
  return FromHsv(hue, saturation, value);
}

// Builds up to three characters from word initials and digits: "buy_extraCoins" gives "BEC". A
// small letter straight after a digit starts no word, so "level2x" gives "L2".
std::string CaptionOf(std::string_view name) {
  std::string caption;
  bool word_start = true;
  char previous = 0;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Tested before a character is added, so long numbers are cut: "level1234" gives "L12".
    if (caption.size() >= 3) break;
    if (std::isdigit(u)) {
      caption += c;  // numbers are kept whole: "level12" -> "L12"
      word_start = false;
    } else if (std::isalpha(u)) {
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

// The result is a view into name, so it is valid only as long as the caller's text. A name without
// a recognised ending comes back whole with state Plain.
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
  // The order shows in "music_OFF": "_off" matches first and leaves "music", where the bare "off"
  // would leave "music_".
  for (const Suffix& suffix : kSuffixes) {
    // The name must be longer than the ending, so the stem is never empty and a sprite called just
    // "on" keeps its name.
    if (lower.size() <= suffix.text.size() || !lower.ends_with(suffix.text)) continue;
    // Lower keeps the length, so an ending found in the lower-case copy can be cut from name at
    // the same place.
    const std::string_view stem = name.substr(0, name.size() - suffix.text.size());
    // A bare "on"/"off" ending must start a word ("soundOn", "musicOff"), not end one ("button", "icon").
    const char first = name[stem.size()];
    // Read from name, since the lower-case copy has lost the capital: "soundOn" has "O" here and
    // is cut, "button" has "o" and is not.
    if (suffix.text[0] != '_' && !std::isupper(static_cast<unsigned char>(first))) continue;
    state = suffix.state;
    return stem;
  }
  return name;
}

SpriteLook LookOf(std::string_view sprite_name, float width, float height) {
  SpriteLook look;
  // An unnamed sprite keeps SpriteLook's defaults.
  if (sprite_name.empty()) return look;
  const std::string_view pair = PairName(sprite_name, look.state);
  const std::string lower = Lower(pair);
  look.color = ColorOfName(pair);
  // There is no break, so the last colour word wins: "red_blue_star" becomes blue.
  for (const std::string& word : Words(pair))
    for (const NamedColor& named : kNamedColors)
      if (word == named.word) look.color = named.color;
  // The first match decides the shape, so the order of these tests is a ranking: "coin_lock" is a
  // padlock, not a coin.
  if (Has(lower, "lock")) {
    look.shape = SpriteShape::Padlock;
  } else if (Has(lower, "coin") || Has(lower, "cash") || Has(lower, "gold")) {
    look.shape = SpriteShape::Coin;
    // Replaces whatever the hash or a colour word chose, so coins look alike.
    look.color = {0.96f, 0.76f, 0.22f, 1};
  } else if (Has(lower, "star")) {
    look.shape = SpriteShape::Star;
  } else if ((Has(lower, "bar") || Has(lower, "fill") || Has(lower, "energy")) && width >= 2 * height) {
    // Needs a shape at least twice as wide as high: an "energy" sprite of 200 by 40 is a bar, one
    // of 64 by 64 goes on to the size test and ends up rounded.
    look.shape = SpriteShape::Bar;
  } else if (width >= 480 && height >= 270) {
    look.shape = SpriteShape::Backdrop;
  } else {
    look.shape = SpriteShape::Rounded;
    // Only this shape gets a caption; the others are left without one. It is built from the stem,
    // so "soundOn" and "soundOff" both read "S".
    look.caption = CaptionOf(pair);
  }
  return look;
}

}  // namespace app::desktop
