#pragma once

#include <glm/vec2.hpp>

#include "app/desktop/picture_pen.h"
#include "app/desktop/sprite_look.h"

// The parts the character figures are built of, in the figure's frame (picture_figure.h). Side -1 is the
// figure's right, on the viewer's left; side 1 its left.
namespace app::desktop::figure {

inline constexpr float kCentre = 50;
inline constexpr float kArmLength = 14.5f;  // upper arm and forearm alike

struct Body {
  float shoulders;  // half width at the shoulders
  float waist;      // half width at the belt
  float arm;        // thickness of the upper arm
  glm::vec2 Shoulder(float side) const { return {kCentre + side * (shoulders - 3), 28}; }
};
// Broader shoulders and thicker arms for more strength; heavy armour adds its bulk.
Body BodyFor(const FigureLook& look);

struct Colours {
  ui::Color skin, shirt, sleeve, forearm, trousers, boots, hands, belt, vest, pads;
};

void DrawLegs(const PicturePen& pen, const Body& body, const Colours& c, float armour);
void DrawTorso(const PicturePen& pen, const Body& body, const Colours& c);
// Nothing for a bare shirt, then a chest rig, a plate carrier, shoulder pads and heavy plates.
void DrawArmour(const PicturePen& pen, const Body& body, const Colours& c, float armour);

// The elbow of an arm from `shoulder` reaching out to `hand`, bent outwards.
glm::vec2 ElbowFor(glm::vec2 shoulder, glm::vec2 hand, float side);
void DrawUpperArm(const PicturePen& pen, const Body& body, glm::vec2 shoulder, glm::vec2 elbow, ui::Color c);
void DrawForearm(const PicturePen& pen, const Body& body, glm::vec2 elbow, glm::vec2 hand, ui::Color sleeve,
                 ui::Color hand_colour);

// A weapon held in both hands across the body: the firing hand on its grip, the weapon pointing from there
// `toward` a point, the other hand on its foregrip; `units` of the figure's units to one of the weapon's.
struct Hold {
  WeaponKind weapon;
  glm::vec2 grip, toward;
  float units;
};
void DrawArmsHolding(const PicturePen& pen, const Body& body, const Hold& hold, ui::Color sleeve,
                     ui::Color forearm, ui::Color hands);

// Heads, at the top of the frame.
enum class Headgear { PatrolCap, Boonie, Beret, ShooterCap, Helmet, HeavyHelmet, NightHelmet };
// `ears`: false under a helmet that covers them.
void DrawFace(const PicturePen& pen, ui::Color skin, ui::Color eyes, bool ears = true);
void DrawHeadgear(const PicturePen& pen, Headgear gear, ui::Color colour, ui::Color accent);
void DrawCostumeHead(const PicturePen& pen, Outfit outfit);

// The whole of a Halloween character: costume, pose and what it carries.
void DrawCostume(const PicturePen& pen, const FigureLook& look);

}  // namespace app::desktop::figure
