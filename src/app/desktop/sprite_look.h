#pragma once

#include <string>
#include <string_view>

#include "platform/ui/color.h"

namespace app::desktop {

// How the window draws a named sprite, there being no picture files: a picture painted from the name (a
// soldier for a character, a silhouette for a weapon, an icon for the economy's things, a dusk scene for the
// menu's backdrop), so the same sprite always looks the same and different sprites look different. A name
// that matches no picture is a rounded tile with the initials of its name.
enum class SpriteShape {
  Plain,      // no sprite: the image's colour over its rect
  Rounded,    // a rounded tile; a caption unless it is a button's face
  Backdrop,   // a large picture (a screen background): a skyline at dusk
  Padlock,    // names with "lock" (a locked level or character)
  Coin,       // names with "coin" or "gold"
  CoinStack,  // a reward of coins: stacks of them, more for a larger reward
  CoinBurst,  // coins flying out (an animation of paid coins)
  Cash,       // names with "cash" or "money": bank notes
  Star,       // names with "star"
  Bar,        // wide pictures with "bar", "fill" or "energy" in the name: a flat strip
  Energy,     // an energy icon: a lightning bolt
  Figure,     // a character of the character screens, or a character as a reward
  Weapon,     // a weapon's side view
  Gift,       // a wrapped present (getting a reward)
  Video,      // a play button on a screen (watching a video)
  Check,      // a tick (a reward already claimed)
  Badge,      // a ribbon under a label ("Selected", "FREE")
  Glow,       // a lit frame around a control (a highlight)
  Crate,      // a supply crate
  Bone,
  Skull,
};

// A sprite of an on/off pair ("lowButton_on", "lowButton_off") keeps the pair's colour and is lit or dimmed.
enum class SpriteState { Plain, On, Off };

// Who a character is dressed as: the soldiers of the normal campaign, the costumes of the Halloween one, and
// a plain soldier for a character the tables do not name.
enum class Outfit {
  Soldier,
  Recruit,
  Ranger,
  Commando,
  Marksman,
  Juggernaut,
  Ghost,
  Scarecrow,
  PumpkinHead,
  Mummy,
  Werewolf,
  Vampire,
  Reaper,
};

// A character's figure: the outfit from its name, the build from its stats.
struct FigureLook {
  Outfit outfit = Outfit::Soldier;
  float armour = 0.5f;    // 0..1, from health: bare shirt, then a vest, pads, plates, a heavy helmet
  float strength = 0.5f;  // 0..1, from power: the width of the shoulders and arms
  bool bust = false;      // head and shoulders only (a small reward tile)
  bool video = false;     // with a play badge (a character for watching a video)
};

enum class WeaponKind { Rifle, Pistol, Shotgun, Smg, AssaultRifle, Carbine, Sniper, MachineGun };

struct SpriteLook {
  SpriteShape shape = SpriteShape::Plain;
  ui::Color color = ui::kWhite;  // before the image's tint
  std::string caption;           // at most three characters; only a tile with no picture has one
  SpriteState state = SpriteState::Plain;
  FigureLook figure;                      // Figure
  WeaponKind weapon = WeaponKind::Rifle;  // Weapon
  int count = 1;                          // CoinStack: how many stacks (1 to 3)
  bool overlay = false;  // Padlock: laid over a picture ("reward_locked"), which shows through
};

// The look of `sprite_name` drawn at `width` x `height` canvas pixels.
SpriteLook LookOf(std::string_view sprite_name, float width, float height);

// The figure of a character's sprite: the character tables' entry for it when there is one.
FigureLook FigureOf(std::string_view sprite_name);

// The kind of weapon a name means ("weapon_ak47", "Sniper Rifle", "weapon_mp5").
WeaponKind WeaponKindOf(std::string_view name);

// A stable colour for a name: its hash picks the hue; saturation and brightness stay in a readable band.
ui::Color ColorOfName(std::string_view name);

// The name without a trailing on/off word, and which of the two it was.
std::string_view PairName(std::string_view name, SpriteState& state);

// The initials of the name's words ("energy_bar" -> "EB", "playButton" -> "PB", "level12" -> "L12"),
// at most three characters.
std::string CaptionOf(std::string_view name);

}  // namespace app::desktop
