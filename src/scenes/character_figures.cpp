/*
 * Builds a simple character figure out of coloured boxes, capsules and spheres, as a blueprint
 * whose children are the body parts. The campaign picks the palette, the character index picks the
 * uniform and head colours, and the pose picks the sizes and places of the parts. The parts are
 * siblings under the figure, so moving or tilting one does not carry the others along.
 */
#include "scenes/character_figures.h"

#include <array>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/character_content.h"
#include "scenes/shape_part.h"

namespace scenes {
namespace {

struct FigureColours {
  ui::Color uniform;
  ui::Color head;
};

// In the order of the character screens: recruit, ranger, commando, marksman, juggernaut, ghost.
constexpr std::array<FigureColours, character_content::kCharactersPerScreen> kNormalColours = {{
    {{0.42f, 0.46f, 0.28f, 1}, {0.85f, 0.68f, 0.55f, 1}},
    {{0.66f, 0.58f, 0.40f, 1}, {0.78f, 0.60f, 0.46f, 1}},
    {{0.20f, 0.30f, 0.18f, 1}, {0.55f, 0.40f, 0.30f, 1}},
    {{0.36f, 0.42f, 0.50f, 1}, {0.85f, 0.70f, 0.58f, 1}},
    {{0.18f, 0.18f, 0.20f, 1}, {0.25f, 0.25f, 0.27f, 1}},
    {{0.86f, 0.88f, 0.90f, 1}, {0.95f, 0.95f, 0.96f, 1}},
}};
// Scarecrow, pumpkin head, mummy, werewolf, vampire, reaper.
constexpr std::array<FigureColours, character_content::kCharactersPerScreen> kHalloweenColours = {{
    {{0.55f, 0.40f, 0.22f, 1}, {0.85f, 0.74f, 0.40f, 1}},
    {{0.20f, 0.30f, 0.14f, 1}, {0.95f, 0.48f, 0.08f, 1}},
    {{0.86f, 0.82f, 0.70f, 1}, {0.90f, 0.86f, 0.74f, 1}},
    {{0.38f, 0.28f, 0.20f, 1}, {0.30f, 0.22f, 0.16f, 1}},
    {{0.10f, 0.08f, 0.12f, 1}, {0.90f, 0.88f, 0.92f, 1}},
    {{0.12f, 0.12f, 0.14f, 1}, {0.85f, 0.85f, 0.80f, 1}},
}};

}  // namespace

engine::Blueprint CharacterFigure(std::string name, bool halloween, std::size_t character, FigurePose pose) {
  const auto& palette = halloween ? kHalloweenColours : kNormalColours;
  // An index past the end, such as 6, takes the colours of character 0 instead of reading outside
  // the table.
  const FigureColours colours = palette[character < palette.size() ? character : 0];
  const ui::Color boots{0.12f, 0.1f, 0.08f, 1};
  engine::Blueprint figure{.name = std::move(name)};
  // There is no default case: a pose added to the enum gives a figure without parts until it gets
  // a case here.
  switch (pose) {
    case FigurePose::Standing:
      figure.children.push_back(
          ShapePart("Legs", {0, 0.42f, 0}, render::Shape::Box, {0.36f, 0.84f, 0.24f}, boots));
      figure.children.push_back(
          ShapePart("Torso", {0, 1.12f, 0}, render::Shape::Capsule, {0.5f, 0.8f, 0.5f}, colours.uniform));
      figure.children.push_back(
          ShapePart("Head", {0, 1.7f, 0}, render::Shape::Sphere, glm::vec3(0.3f), colours.head));
      break;
    case FigurePose::Seated:
      // The leg box is laid flat, 0.22 high and 0.6 deep, and moved 0.3 along z. Torso and head
      // both sit 0.17 lower than when standing (1.12 to 0.95, 1.7 to 1.53), which keeps them 0.58
      // apart.
      figure.children.push_back(
          ShapePart("Legs", {0, 0.5f, 0.3f}, render::Shape::Box, {0.36f, 0.22f, 0.6f}, boots));
      figure.children.push_back(
          ShapePart("Torso", {0, 0.95f, 0}, render::Shape::Capsule, {0.5f, 0.8f, 0.5f}, colours.uniform));
      figure.children.push_back(
          ShapePart("Head", {0, 1.53f, 0}, render::Shape::Sphere, glm::vec3(0.3f), colours.head));
      break;
    case FigurePose::Jumping:
      // Leaning out into the air, arms and legs spread.
      figure.children.push_back(
          ShapePart("Legs", {0, 0.42f, -0.1f}, render::Shape::Box, {0.6f, 0.84f, 0.24f}, boots, {-20, 0, 0}));
      // Torso and legs tilt in opposite directions, and the z offsets grow from -0.1 at the legs
      // to 0.3 at the head. Those offsets are set by hand to follow the lean, so a changed angle
      // needs new ones.
      figure.children.push_back(ShapePart("Torso", {0, 1.1f, 0.1f}, render::Shape::Capsule,
                                          {0.5f, 0.8f, 0.5f}, colours.uniform, {20, 0, 0}));
      figure.children.push_back(
          ShapePart("Arms", {0, 1.35f, 0.2f}, render::Shape::Box, {1.5f, 0.12f, 0.12f}, colours.uniform));
      figure.children.push_back(
          ShapePart("Head", {0, 1.66f, 0.3f}, render::Shape::Sphere, glm::vec3(0.3f), colours.head));
      break;
  }
  return figure;
}

}  // namespace scenes
