#pragma once

#include <memory>
#include <string>

#include <SDL_opengl.h>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace app::desktop {

// The OpenGL 2.0 and 3.0 entry points the world is drawn with. The system's GL library promises only
// OpenGL 1.x exports, so these are looked up in the driver of the current context (through SDL), as ImGui's
// backend does for its own.
struct GlFunctions {
  PFNGLCREATESHADERPROC CreateShader = nullptr;
  PFNGLSHADERSOURCEPROC ShaderSource = nullptr;
  PFNGLCOMPILESHADERPROC CompileShader = nullptr;
  PFNGLGETSHADERIVPROC GetShaderiv = nullptr;
  PFNGLGETSHADERINFOLOGPROC GetShaderInfoLog = nullptr;
  PFNGLDELETESHADERPROC DeleteShader = nullptr;
  PFNGLCREATEPROGRAMPROC CreateProgram = nullptr;
  PFNGLATTACHSHADERPROC AttachShader = nullptr;
  PFNGLLINKPROGRAMPROC LinkProgram = nullptr;
  PFNGLGETPROGRAMIVPROC GetProgramiv = nullptr;
  PFNGLGETPROGRAMINFOLOGPROC GetProgramInfoLog = nullptr;
  PFNGLDELETEPROGRAMPROC DeleteProgram = nullptr;
  PFNGLUSEPROGRAMPROC UseProgram = nullptr;
  PFNGLGETUNIFORMLOCATIONPROC GetUniformLocation = nullptr;
  PFNGLUNIFORM1FPROC Uniform1f = nullptr;
  PFNGLUNIFORM1IPROC Uniform1i = nullptr;
  PFNGLUNIFORM3FVPROC Uniform3fv = nullptr;
  PFNGLUNIFORM4FVPROC Uniform4fv = nullptr;
  PFNGLUNIFORMMATRIX3FVPROC UniformMatrix3fv = nullptr;
  PFNGLUNIFORMMATRIX4FVPROC UniformMatrix4fv = nullptr;
  PFNGLGENVERTEXARRAYSPROC GenVertexArrays = nullptr;
  PFNGLBINDVERTEXARRAYPROC BindVertexArray = nullptr;
  PFNGLDELETEVERTEXARRAYSPROC DeleteVertexArrays = nullptr;
  PFNGLGENBUFFERSPROC GenBuffers = nullptr;
  PFNGLBINDBUFFERPROC BindBuffer = nullptr;
  PFNGLBUFFERDATAPROC BufferData = nullptr;
  PFNGLDELETEBUFFERSPROC DeleteBuffers = nullptr;
  PFNGLENABLEVERTEXATTRIBARRAYPROC EnableVertexAttribArray = nullptr;
  PFNGLVERTEXATTRIBPOINTERPROC VertexAttribPointer = nullptr;

  // Looks every function up for the current context; false with the name of the first one missing.
  bool Load(std::string& missing);
};

// Where the shape vertex's fields go (world_meshes.h).
inline constexpr GLuint kPositionAttribute = 0;
inline constexpr GLuint kNormalAttribute = 1;
inline constexpr GLuint kHalfAttribute = 2;

// What the whole picture shares: the view, the light, the fog.
struct WorldLight {
  glm::mat4 viewProjection{1.0f};
  glm::vec3 eye{0.0f};
  glm::vec3 towardsSun{0.0f, 1.0f, 0.0f};  // unit length, in the space of the view
  glm::vec3 sun{1.0f};                     // colour and strength
  glm::vec3 skyAmbient{0.4f}, groundAmbient{0.2f};
  glm::vec3 fog{0.5f};
  float fogStart = 1e6f, fogEnd = 2e6f;
  float seconds = 0;  // the clock of moving looks (water, the pickups' pulse)
};

// The shader's looks: the render::Material values, and the window's own.
enum class Look : int {
  Plain = 0,
  Ground,
  Wall,
  Crate,
  Metal,
  EnemyBody,
  EnemyHead,
  Pickup,
  Target,
  Water,
  MuzzleFlash = 20,  // a bright star that fades out to its edges (drawn adding light)
};

// One shape: where it is and how it looks.
struct ShapeLook {
  glm::mat4 model{1.0f};
  glm::mat3 normals{1.0f};  // normal matrix of `model` (the painter fills it)
  glm::vec3 unitScale{1.0f};
  float capsuleStretch = 0;
  Look look = Look::Plain;
  glm::vec4 colour{1.0f};
  float pulse = 0;  // 0..1: how lit a pulsing pickup is now
};

// The one program the world is drawn with: lit by one sun and a sky/ground ambient, fogged by distance to the
// sky's colour, with procedural looks (grass and dirt, bricks, planks, metal, enemy uniform with an outline,
// skin, pulsing pickups, target rings, water) tinted by the shape's colour.
class WorldShader {
 public:
  // Compiles and links it; nullptr with the driver's message in `error`.
  static std::unique_ptr<WorldShader> Build(const GlFunctions& gl, std::string& error);
  ~WorldShader();
  WorldShader(const WorldShader&) = delete;
  WorldShader& operator=(const WorldShader&) = delete;

  void Use() const;
  void SetLight(const WorldLight& light) const;
  void SetShape(const ShapeLook& shape) const;

 private:
  WorldShader(const GlFunctions& gl, GLuint program);
  GLint Location(const char* name) const;

  const GlFunctions& gl_;
  GLuint program_ = 0;
  struct {
    GLint viewProjection, eye, towardsSun, sun, skyAmbient, groundAmbient, fog, fogStart, fogEnd, seconds;
    GLint model, normals, unitScale, capsuleStretch, look, colour, pulse;
  } at_{};
};

}  // namespace app::desktop
