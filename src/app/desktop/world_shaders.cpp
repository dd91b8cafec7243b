/*
 * Builds the one GLSL program that the world and the weapon in hand are drawn with, and feeds it
 * its uniforms. GlFunctions::Load has to succeed first, since everything below calls OpenGL
 * through the pointers it fills. WorldShader::Build then compiles both stages and links them, and
 * the constructor looks up each uniform's location once. When drawing, Use comes before SetLight
 * and SetShape, because glUniform calls write to whichever program is current. The values stay in
 * the program until overwritten, so one SetLight serves many SetShape calls.
 */
#include "app/desktop/world_shaders.h"

#include <type_traits>
#include <vector>

#include <SDL.h>
#include <glm/gtc/type_ptr.hpp>

namespace app::desktop {
namespace {

// The attribute locations 0, 1 and 2 must match kPositionAttribute, kNormalAttribute and
// kHalfAttribute. The capsule stretch is added before the model matrix, so it counts in the unit
// shape's own units: with a stretch of 0.5, a top vertex at y 0.5 moves to 1.0 and a bottom one at
// -0.5 to -1.0. v_onShape multiplies by the unit scale so that patterns keep their size on large
// shapes: x 0.5 on a box scaled by 2 becomes 1.0.
constexpr const char* kVertexSource = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in float a_half;

uniform mat4 u_viewProjection;
uniform mat4 u_model;
uniform mat3 u_normals;
uniform vec3 u_unitScale;
uniform float u_capsuleStretch;

out vec3 v_world;
out vec3 v_normal;
out vec3 v_onShape;        // the point on the shape, in its own units from its centre: patterns stick to it
out vec3 v_onShapeNormal;

void main() {
  vec3 local = a_position + vec3(0.0, a_half * u_capsuleStretch, 0.0);
  vec4 world = u_model * vec4(local, 1.0);
  v_world = world.xyz;
  v_normal = u_normals * a_normal;
  v_onShape = local * u_unitScale;
  v_onShapeNormal = a_normal;
  gl_Position = u_viewProjection * world;
}
)";

// The look constants must keep the numbers of the Look enum. PLAIN has no branch and comes out as
// white times the shape's colour. The muzzle flash returns before light and fog, and is black
// outside its star, which adds nothing under additive blending. In wall(), the point (0.6, 0.3)
// becomes (1.2, 1.2) in brick cells; row 1 is odd, so x shifts to 1.7, and the fractions (0.7,
// 0.2) lie clear of the mortar. blur() is 0 until a pixel spans a quarter of a cell and 1 from
// three quarters on.
constexpr const char* kFragmentSource = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec3 v_onShape;
in vec3 v_onShapeNormal;

uniform vec3 u_eye;
uniform vec3 u_towardsSun;
uniform vec3 u_sun;
uniform vec3 u_skyAmbient;
uniform vec3 u_groundAmbient;
uniform vec3 u_fog;
uniform float u_fogStart;
uniform float u_fogEnd;
uniform float u_seconds;
uniform vec3 u_unitScale;
uniform int u_look;
uniform vec4 u_colour;
uniform float u_pulse;

out vec4 o_colour;

const int PLAIN = 0, GROUND = 1, WALL = 2, CRATE = 3, METAL = 4, ENEMY_BODY = 5, ENEMY_HEAD = 6,
          PICKUP = 7, TARGET = 8, WATER = 9, MUZZLE_FLASH = 20;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0)), u.x),
             u.y);
}

// The face the point lies on: its two coordinates across the face, and the face's half size.
vec2 faceUv(out vec2 half_size) {
  vec3 n = abs(v_onShapeNormal);
  vec3 h = 0.5 * u_unitScale;
  if (n.y >= n.x && n.y >= n.z) { half_size = h.xz; return v_onShape.xz; }
  if (n.x >= n.z) { half_size = h.zy; return v_onShape.zy; }
  half_size = h.xy;
  return v_onShape.xy;
}

// How much of a pattern of this many cells a pixel covers: 0 while cells are large on the screen, 1 once they
// shrink towards a pixel (the pattern then fades to its average instead of shimmering).
float blur(vec2 cells) {
  vec2 w = fwidth(cells);
  return clamp(max(w.x, w.y) * 2.0 - 0.5, 0.0, 1.0);
}

vec3 ground() {
  vec2 p = v_world.xz;
  float n = 0.6 * noise(p * 0.35) + 0.4 * noise(p * 1.9);
  vec3 grass = mix(vec3(0.26, 0.42, 0.17), vec3(0.34, 0.50, 0.22), noise(p * 4.0));
  vec3 dirt = vec3(0.46, 0.37, 0.25);
  vec3 c = mix(grass, dirt, smoothstep(0.5, 0.72, n));
  float checker = mod(floor(p.x * 0.5) + floor(p.y * 0.5), 2.0);  // two-metre squares show distance and speed
  return c * (0.9 + 0.1 * mix(checker, 0.5, blur(p * 0.5)));
}

vec3 wall() {
  vec2 half_size;
  vec2 uv = faceUv(half_size) / vec2(0.5, 0.25);  // bricks half a metre long
  uv.x += 0.5 * mod(floor(uv.y), 2.0);
  vec2 f = fract(uv);
  float mortar = max(step(f.x, 0.05), step(f.y, 0.09));
  float far_off = blur(uv);
  vec3 brick = vec3(0.62, 0.34, 0.27) * (0.82 + 0.18 * mix(hash(floor(uv)), 0.5, far_off));
  return mix(brick, vec3(0.70, 0.68, 0.63), mix(mortar, 0.15, far_off));
}

vec3 crate() {
  vec2 half_size;
  vec2 uv = faceUv(half_size);
  vec2 from_edge = half_size - abs(uv);
  float frame = step(min(from_edge.x, from_edge.y), 0.08 * min(half_size.x, half_size.y) + 0.04);
  float plank = floor(uv.y / 0.18);
  float gap = mix(step(fract(uv.y / 0.18), 0.07), 0.07, blur(uv / 0.18));
  vec3 wood = vec3(0.63, 0.46, 0.27) * (0.85 + 0.15 * hash(vec2(plank, 3.0)));
  wood *= 0.92 + 0.08 * noise(vec2(uv.x * 9.0, plank));
  wood = mix(wood, wood * 0.55, gap * (1.0 - frame));
  return mix(wood, vec3(0.48, 0.33, 0.18), frame);
}

vec3 metal() {
  vec2 half_size;
  vec2 uv = faceUv(half_size);
  return vec3(0.55, 0.57, 0.60) * (0.9 + 0.1 * noise(vec2(uv.x * 40.0, uv.y * 2.0)));
}

vec3 target() {
  vec2 half_size;
  float r = length(faceUv(half_size)) / max(min(half_size.x, half_size.y), 0.01);
  float ring = mod(floor(r * 5.0), 2.0);
  return r < 0.2 ? vec3(0.9, 0.75, 0.1) : mix(vec3(0.85, 0.12, 0.1), vec3(0.95), ring);
}

vec3 water() {
  vec2 p = v_world.xz;
  float ripple = sin(p.x * 2.3 + u_seconds * 1.7) * sin(p.y * 1.9 - u_seconds * 1.3);
  return mix(vec3(0.10, 0.26, 0.40), vec3(0.18, 0.40, 0.55), 0.5 + 0.5 * ripple);
}

void main() {
  if (u_look == MUZZLE_FLASH) {
    vec2 uv = v_onShape.xz / max(u_unitScale.xz, vec2(0.001));  // -0.5 .. 0.5 across the sprite
    float r = length(uv) * 2.0;
    float angle = atan(uv.y, uv.x);
    float star = 0.55 + 0.45 * pow(abs(cos(angle * 3.0)), 8.0);
    float glow = clamp(1.0 - r / star, 0.0, 1.0);
    o_colour = vec4(u_colour.rgb * glow * glow * 2.0, 1.0);
    return;
  }

  vec3 n = normalize(v_normal);
  vec3 to_eye = normalize(u_eye - v_world);
  vec3 albedo = vec3(1.0);
  float shine = 0.0;   // strength of the sun's highlight
  vec3 glow = vec3(0.0);  // light of its own
  if (u_look == GROUND) albedo = ground();
  else if (u_look == WALL) albedo = wall();
  else if (u_look == CRATE) albedo = crate();
  else if (u_look == METAL) { albedo = metal(); shine = 0.6; }
  else if (u_look == ENEMY_BODY) albedo = vec3(0.22, 0.24, 0.20) * (0.7 + 0.3 * noise(v_onShape.xy * 6.0));
  else if (u_look == ENEMY_HEAD) albedo = vec3(0.86, 0.67, 0.53);
  else if (u_look == PICKUP) glow = u_colour.rgb * (0.25 + 0.45 * u_pulse);
  else if (u_look == TARGET) albedo = target();
  else if (u_look == WATER) { albedo = water(); shine = 0.8; }
  albedo *= u_colour.rgb;

  float sun = max(dot(n, u_towardsSun), 0.0);
  vec3 ambient = mix(u_groundAmbient, u_skyAmbient, 0.5 + 0.5 * n.y);
  vec3 lit = albedo * (ambient + u_sun * sun) + glow;
  if (shine > 0.0) {
    vec3 halfway = normalize(u_towardsSun + to_eye);
    lit += u_sun * shine * pow(max(dot(n, halfway), 0.0), 32.0) * step(0.0, sun);
  }
  if (u_look == ENEMY_BODY) {
    // A light edge where the body turns away from the eye: the silhouette reads against any background.
    float edge = smoothstep(0.62, 0.8, 1.0 - abs(dot(n, to_eye)));
    lit = mix(lit, vec3(0.95, 0.82, 0.35), edge);
  }

  float fog = clamp((distance(u_eye, v_world) - u_fogStart) / max(u_fogEnd - u_fogStart, 0.001), 0.0, 1.0);
  o_colour = vec4(mix(lit, u_fog, fog), 1.0);
}
)";

// Returns the shader's name, or 0 after writing the driver's log to `error`. The caller owns the
// returned shader and must delete it; a failed one is deleted here.
GLuint Compile(const GlFunctions& gl, GLenum kind, const char* source, std::string& error) {
  const GLuint shader = gl.CreateShader(kind);
  // The null length array tells GL that the source ends at its terminating zero.
  gl.ShaderSource(shader, 1, &source, nullptr);
  gl.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating zero and is 0 when there is no log. At least one
  // zeroed byte is kept, so log.data() is a valid, possibly empty, string below.
  std::vector<char> log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error =
      std::string(kind == GL_VERTEX_SHADER ? "the world's vertex shader" : "the world's fragment shader") +
      " did not compile: " + log.data();
  gl.DeleteShader(shader);
  return 0;
}

}  // namespace

// SDL resolves the names through the current context, so a context must be current before this is
// called. On false, the pointers after the missing one have not been looked up and must not be
// called.
bool GlFunctions::Load(std::string& missing) {
  missing.clear();
  const auto find = [&missing](auto& function, const char* name) {
    // Once one lookup has failed the rest are skipped, so `missing` keeps the first name instead
    // of the last.
    if (!missing.empty()) return;
    // decltype of the parameter is a reference to the member, so the reference is stripped to get
    // the pointer type that the untyped address is cast to.
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_GL_GetProcAddress(name));
    if (!function) missing = name;
  };
  find(CreateShader, "glCreateShader");
  find(ShaderSource, "glShaderSource");
  find(CompileShader, "glCompileShader");
  find(GetShaderiv, "glGetShaderiv");
  find(GetShaderInfoLog, "glGetShaderInfoLog");
  find(DeleteShader, "glDeleteShader");
  find(CreateProgram, "glCreateProgram");
  find(AttachShader, "glAttachShader");
  find(LinkProgram, "glLinkProgram");
  find(GetProgramiv, "glGetProgramiv");
  find(GetProgramInfoLog, "glGetProgramInfoLog");
  find(DeleteProgram, "glDeleteProgram");
  find(UseProgram, "glUseProgram");
  find(GetUniformLocation, "glGetUniformLocation");
  find(Uniform1f, "glUniform1f");
  find(Uniform1i, "glUniform1i");
  find(Uniform3fv, "glUniform3fv");
  find(Uniform4fv, "glUniform4fv");
  find(UniformMatrix3fv, "glUniformMatrix3fv");
  find(UniformMatrix4fv, "glUniformMatrix4fv");
  find(GenVertexArrays, "glGenVertexArrays");
  find(BindVertexArray, "glBindVertexArray");
  find(DeleteVertexArrays, "glDeleteVertexArrays");
  find(GenBuffers, "glGenBuffers");
  find(BindBuffer, "glBindBuffer");
  find(BufferData, "glBufferData");
  find(DeleteBuffers, "glDeleteBuffers");
  find(EnableVertexAttribArray, "glEnableVertexAttribArray");
  find(VertexAttribPointer, "glVertexAttribPointer");
  return missing.empty();
}

// `gl` is kept by reference in the result, so it must outlive the returned shader. `error` is
// written only on failure.
std::unique_ptr<WorldShader> WorldShader::Build(const GlFunctions& gl, std::string& error) {
  const GLuint vertex = Compile(gl, GL_VERTEX_SHADER, kVertexSource, error);
  // Compile has already filled `error`.
  if (!vertex) return nullptr;
  const GLuint fragment = Compile(gl, GL_FRAGMENT_SHADER, kFragmentSource, error);
  if (!fragment) {
    // The vertex stage did compile and is not yet attached to a program, so it has to be released
    // here.
    gl.DeleteShader(vertex);
    return nullptr;
  }
  const GLuint program = gl.CreateProgram();
  gl.AttachShader(program, vertex);
  gl.AttachShader(program, fragment);
  gl.LinkProgram(program);
  gl.DeleteShader(vertex);  // kept alive by the program until it goes
  gl.DeleteShader(fragment);
  GLint ok = GL_FALSE;
  gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    // A log longer than 1023 characters is cut short; GL ends it with a zero within the given
    // size.
    char log[1024] = {};
    gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("the world's shader did not link: ") + log;
    // This also lets go of the two shaders, which were marked for deletion above and lived on only
    // through their attachment.
    gl.DeleteProgram(program);
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<WorldShader>(new WorldShader(gl, program));
}

// Takes ownership of a program that has already linked; uniform locations do not exist before
// that. The names must match the GLSL declarations letter for letter: an unknown name, or a
// uniform the linker dropped as unused, yields -1, and GL silently ignores writes to -1.
WorldShader::WorldShader(const GlFunctions& gl, GLuint program) : gl_(gl), program_(program) {
  at_.viewProjection = Location("u_viewProjection");
  at_.eye = Location("u_eye");
  at_.towardsSun = Location("u_towardsSun");
  at_.sun = Location("u_sun");
  at_.skyAmbient = Location("u_skyAmbient");
  at_.groundAmbient = Location("u_groundAmbient");
  at_.fog = Location("u_fog");
  at_.fogStart = Location("u_fogStart");
  at_.fogEnd = Location("u_fogEnd");
  at_.seconds = Location("u_seconds");
  at_.model = Location("u_model");
  at_.normals = Location("u_normals");
  // Both stages declare this uniform; after linking they share one location and one value.
  at_.unitScale = Location("u_unitScale");
  at_.capsuleStretch = Location("u_capsuleStretch");
  at_.look = Location("u_look");
  at_.colour = Location("u_colour");
  at_.pulse = Location("u_pulse");
}

// Needs the context still current and the GlFunctions still alive. WorldPainter declares gl_
// before shader_, so the function table is destroyed after the shader.
WorldShader::~WorldShader() {
  gl_.DeleteProgram(program_);
}

GLint WorldShader::Location(const char* name) const {
  return gl_.GetUniformLocation(program_, name);
}

void WorldShader::Use() const {
  gl_.UseProgram(program_);
}

// Requires Use() first. The painter calls this once for the world and again for the weapon, whose
// view, eye and sun direction are in the camera's space; shapes drawn afterwards take the latest
// values.
void WorldShader::SetLight(const WorldLight& l) const {
  // GL_FALSE means no transposing: glm stores matrices column by column, as GL expects.
  gl_.UniformMatrix4fv(at_.viewProjection, 1, GL_FALSE, glm::value_ptr(l.viewProjection));
  gl_.Uniform3fv(at_.eye, 1, glm::value_ptr(l.eye));
  gl_.Uniform3fv(at_.towardsSun, 1, glm::value_ptr(l.towardsSun));
  gl_.Uniform3fv(at_.sun, 1, glm::value_ptr(l.sun));
  gl_.Uniform3fv(at_.skyAmbient, 1, glm::value_ptr(l.skyAmbient));
  gl_.Uniform3fv(at_.groundAmbient, 1, glm::value_ptr(l.groundAmbient));
  gl_.Uniform3fv(at_.fog, 1, glm::value_ptr(l.fog));
  gl_.Uniform1f(at_.fogStart, l.fogStart);
  // The shader fades linearly between the two distances: with 50 and 150, a point 100 away is half
  // fog. It keeps the span at 0.001 or more, so equal values do not divide by zero.
  gl_.Uniform1f(at_.fogEnd, l.fogEnd);
  // Only the water look reads the clock; the pickups' pulse is worked out by the painter and
  // arrives through SetShape.
  gl_.Uniform1f(at_.seconds, l.seconds);
}

// Called before each draw, with Use() already done. Every field is written each time, so nothing
// carries over from the previous shape.
void WorldShader::SetShape(const ShapeLook& s) const {
  gl_.UniformMatrix4fv(at_.model, 1, GL_FALSE, glm::value_ptr(s.model));
  // Taken as given: `normals` must already belong to `model`, which WorldPainter::DrawShape sees
  // to.
  gl_.UniformMatrix3fv(at_.normals, 1, GL_FALSE, glm::value_ptr(s.normals));
  gl_.Uniform3fv(at_.unitScale, 1, glm::value_ptr(s.unitScale));
  gl_.Uniform1f(at_.capsuleStretch, s.capsuleStretch);
  gl_.Uniform1i(at_.look, static_cast<int>(s.look));
  // Only the rgb part affects the picture, since the shader writes an alpha of 1.
  gl_.Uniform4fv(at_.colour, 1, glm::value_ptr(s.colour));
  // Matters to the pickup look alone, whose own glow runs from 0.25 of its colour at 0 to 0.70 at
  // 1.
  gl_.Uniform1f(at_.pulse, s.pulse);
}

}  // namespace app::desktop
