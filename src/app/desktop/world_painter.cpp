#include "app/desktop/world_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/desktop/hud_view.h"
#include "app/desktop/world_meshes.h"
#include "app/desktop/world_shaders.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/visible_shapes.h"

namespace app::desktop {
namespace {

// The sun stands high behind the player's left shoulder at the start of a level (looking along +z), so the
// faces turned towards the player are lit.
const glm::vec3 kTowardsSun = glm::normalize(glm::vec3(-0.4f, 0.85f, -0.35f));
constexpr float kDaySkyLuminance = 0.66f;

// Recoil: the weapon kicks back and up at a shot and settles within this time.
constexpr double kKickSeconds = 0.15;
constexpr double kMuzzleFlashSeconds = 0.05;
constexpr float kWeaponFieldOfView = 60.0f;  // the hands keep their look when the view zooms

// The shader's looks follow the renderer's materials one for one.
static_assert(static_cast<int>(Look::Plain) == static_cast<int>(render::Material::Plain));
static_assert(static_cast<int>(Look::Ground) == static_cast<int>(render::Material::Ground));
static_assert(static_cast<int>(Look::Wall) == static_cast<int>(render::Material::Wall));
static_assert(static_cast<int>(Look::Crate) == static_cast<int>(render::Material::Crate));
static_assert(static_cast<int>(Look::Metal) == static_cast<int>(render::Material::Metal));
static_assert(static_cast<int>(Look::EnemyBody) == static_cast<int>(render::Material::EnemyBody));
static_assert(static_cast<int>(Look::EnemyHead) == static_cast<int>(render::Material::EnemyHead));
static_assert(static_cast<int>(Look::Pickup) == static_cast<int>(render::Material::Pickup));
static_assert(static_cast<int>(Look::Target) == static_cast<int>(render::Material::Target));
static_assert(static_cast<int>(Look::Water) == static_cast<int>(render::Material::Water));

float Luminance(ui::Color c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Light that follows the sky: a night sky (the Halloween campaign) dims the sun and the ambient with it.
WorldLight LightUnder(const render::Camera& camera) {
  const ui::Color sky = camera.background;
  const float day = std::clamp(Luminance(sky) / kDaySkyLuminance, 0.3f, 1.2f);
  const glm::vec3 sky_rgb(sky.r, sky.g, sky.b);
  WorldLight l;
  l.towardsSun = kTowardsSun;
  l.sun = glm::vec3(1.0f, 0.95f, 0.85f) * 0.75f * day;
  l.skyAmbient = glm::mix(glm::vec3(0.5f), sky_rgb, 0.5f) * 0.75f * day;
  l.groundAmbient = glm::vec3(0.30f, 0.27f, 0.23f) * day;
  l.fog = sky_rgb;
  l.fogStart = camera.fogStart;
  l.fogEnd = camera.fogEnd;
  return l;
}

glm::vec4 ToVec4(ui::Color c) {
  return {c.r, c.g, c.b, c.a};
}

// A part of the weapon in hand: a box in the weapon's space, in metres.
struct WeaponPart {
  glm::vec3 size;
  glm::vec3 at;
  Look look;
  glm::vec3 colour;
};

constexpr glm::vec3 kGunMetal{0.55f, 0.56f, 0.6f};
constexpr glm::vec3 kGrip{0.16f, 0.14f, 0.13f};

const WeaponPart kGun[] = {
    {{0.04f, 0.055f, 0.28f}, {0, 0, 0}, Look::Metal, kGunMetal * 0.7f},             // receiver
    {{0.018f, 0.018f, 0.2f}, {0, 0.01f, 0.23f}, Look::Metal, kGunMetal},            // barrel
    {{0.032f, 0.09f, 0.04f}, {0, -0.065f, -0.07f}, Look::Plain, kGrip},             // grip
    {{0.03f, 0.085f, 0.035f}, {0, -0.06f, 0.06f}, Look::Plain, kGrip},              // magazine
    {{0.008f, 0.016f, 0.025f}, {0, 0.035f, 0.09f}, Look::Metal, kGunMetal * 0.5f},  // sight
};
constexpr glm::vec3 kMuzzle{0, 0.01f, 0.335f};

const WeaponPart kKnife[] = {
    {{0.03f, 0.035f, 0.12f}, {0, 0, 0}, Look::Plain, kGrip},
    {{0.06f, 0.05f, 0.012f}, {0, 0, 0.065f}, Look::Metal, kGunMetal * 0.6f},  // guard
    {{0.008f, 0.03f, 0.2f}, {0, 0.004f, 0.17f}, Look::Metal, glm::vec3(0.85f)},
};

}  // namespace

std::unique_ptr<WorldPainter> WorldPainter::Create(std::string& error) {
  auto gl = std::make_unique<GlFunctions>();
  std::string missing;
  if (!gl->Load(missing)) {
    error = "the world is not drawn: the OpenGL driver has no " + missing;
    return nullptr;
  }
  auto shader = WorldShader::Build(*gl, error);
  if (!shader) return nullptr;
  auto meshes = std::make_unique<WorldMeshes>(*gl);
  return std::unique_ptr<WorldPainter>(new WorldPainter(std::move(gl), std::move(shader), std::move(meshes)));
}

WorldPainter::WorldPainter(std::unique_ptr<GlFunctions> gl, std::unique_ptr<WorldShader> shader,
                           std::unique_ptr<WorldMeshes> meshes)
    : gl_(std::move(gl)), shader_(std::move(shader)), meshes_(std::move(meshes)) {}

WorldPainter::~WorldPainter() = default;

void WorldPainter::DrawShape(render::Shape shape, ShapeLook look) {
  const float handedness = glm::determinant(glm::mat3(look.model));
  if (std::abs(handedness) < 1e-12f) return;  // flat in some direction: nothing shows
  look.normals = glm::inverseTranspose(glm::mat3(look.model));
  // The view mirrors z (see render::CameraView), so a shape kept the right way round shows its outside
  // wound clockwise; a mirrored shape the other way.
  glFrontFace(handedness > 0 ? GL_CW : GL_CCW);
  shader_->SetShape(look);
  last_.triangles += meshes_->Draw(shape);
  ++last_.shapes;
}

bool WorldPainter::Paint(const engine::Engine& engine, glm::ivec2 drawable, const HudView& hud,
                         double seconds) {
  last_ = {};
  const render::Camera* camera = render::Camera::Active(engine);
  if (!camera || drawable.x <= 0 || drawable.y <= 0) return false;
  const float aspect = static_cast<float>(drawable.x) / static_cast<float>(drawable.y);
  const render::CameraView view = render::CameraView::Of(*camera, aspect);

  const ui::Color sky = camera->background;
  glViewport(0, 0, drawable.x, drawable.y);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glClearColor(sky.r, sky.g, sky.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);

  shader_->Use();
  WorldLight light = LightUnder(*camera);
  light.viewProjection = view.viewProjection;
  light.eye = view.eye;
  light.seconds = static_cast<float>(seconds);
  shader_->SetLight(light);
  const float pulse = static_cast<float>(0.5 + 0.5 * std::sin(seconds * 2 * std::numbers::pi * 1.2));
  for (const render::ShapeDraw& d : render::GatherVisibleShapes(engine, view)) {
    const render::MeshRenderer& r = *d.renderer;
    ShapeLook look;
    look.model = d.placement.model;
    look.unitScale = d.placement.unitScale;
    look.capsuleStretch = d.placement.capsuleStretch;
    look.look = static_cast<Look>(r.material);
    look.colour = ToVec4(r.color);
    look.pulse = r.pulse ? pulse : 0.0f;
    DrawShape(r.shape, look);
  }

  if (hud.firstPerson && hud.armed) {
    const glm::mat4 rotation = glm::mat4_cast(camera->transform().rotation());
    PaintWeapon(hud, light, rotation, aspect);
  }

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glFrontFace(GL_CCW);
  gl_->BindVertexArray(0);
  gl_->UseProgram(0);
  return true;
}

void WorldPainter::PaintWeapon(const HudView& hud, WorldLight light, const glm::mat4& camera_rotation,
                               float aspect) {
  // The hands live in the camera's space, drawn over the world (their own depth) so they never sink into a
  // wall the player stands against.
  glClear(GL_DEPTH_BUFFER_BIT);
  const render::CameraView hands =
      render::CameraView::From(glm::mat4(1.0f), kWeaponFieldOfView, aspect, 0.02f, 5);
  light.viewProjection = hands.viewProjection;
  light.eye = glm::vec3(0.0f);
  light.towardsSun = glm::vec3(glm::transpose(camera_rotation) * glm::vec4(light.towardsSun, 0.0f));
  light.fogStart = 1e6f;
  light.fogEnd = 2e6f;
  shader_->SetLight(light);

  float kick = 0;
  if (hud.sinceShot < kKickSeconds) {
    const float left = static_cast<float>(1.0 - hud.sinceShot / kKickSeconds);
    kick = left * left;
  }
  glm::mat4 hand =
      glm::translate(glm::mat4(1.0f), glm::vec3(0.215f, -0.1f + 0.01f * kick, 0.52f - 0.04f * kick));
  hand = glm::rotate(hand, glm::radians(-3.0f), glm::vec3(0, 1, 0));         // the muzzle turned in a little
  hand = glm::rotate(hand, glm::radians(-7.0f * kick), glm::vec3(1, 0, 0));  // and up with the kick

  const auto parts = hud.melee ? std::span<const WeaponPart>(kKnife) : std::span<const WeaponPart>(kGun);
  for (const WeaponPart& part : parts) {
    ShapeLook look;
    look.model = glm::scale(glm::translate(hand, part.at), part.size);
    look.unitScale = part.size;
    look.look = part.look;
    look.colour = glm::vec4(part.colour, 1.0f);
    DrawShape(render::Shape::Box, look);
  }

  if (hud.melee || !(hud.sinceShot < kMuzzleFlashSeconds)) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);  // the flash adds light
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  ShapeLook flash;
  const float size = 0.16f;
  flash.model = glm::translate(hand, kMuzzle);
  flash.model = glm::rotate(flash.model, static_cast<float>(hud.sinceShot) * 40.0f, glm::vec3(0, 0, 1));
  flash.model = glm::rotate(flash.model, glm::radians(-90.0f), glm::vec3(1, 0, 0));  // facing the eye
  flash.model = glm::scale(flash.model, glm::vec3(size, 1, size));
  flash.unitScale = glm::vec3(size, 1, size);
  flash.look = Look::MuzzleFlash;
  flash.colour = glm::vec4(1.0f, 0.78f, 0.38f, 1.0f);
  DrawShape(render::Shape::Plane, flash);
}

}  // namespace app::desktop
