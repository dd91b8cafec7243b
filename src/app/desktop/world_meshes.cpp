/*
 * Builds a small mesh for each basic shape and hands it to OpenGL for repeated drawing. The shape
 * functions feed vertices and faces to a MeshBuilder, which settles the winding from the normals.
 * The WorldMeshes constructor uploads each result into its own vertex array with a vertex and an
 * index buffer; Draw then only binds and issues the call. Construction, drawing and destruction
 * all need the GL context to be current on the calling thread.
 */
#include "app/desktop/world_meshes.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "app/desktop/world_shaders.h"

namespace app::desktop {
namespace {

constexpr int kSlices = 12;     // around a round shape
constexpr int kHalfStacks = 3;  // from a pole to the equator

// Collects vertices and triangles for one mesh. Indices are 16 bits wide, so a mesh may have at
// most 65536 vertices; the largest here, the capsule, has 8 rings of 13, which is 104.
class MeshBuilder {
 public:
  std::uint16_t Add(glm::vec3 p, glm::vec3 n, float half = 0) {
    mesh_.vertices.push_back({{p.x, p.y, p.z}, {n.x, n.y, n.z}, half});
    return static_cast<std::uint16_t>(mesh_.vertices.size() - 1);
  }
  // One triangle, turned to face the way its corners' normals point (so no shape below has to get its
  // winding right by hand).
  void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const glm::vec3 pa = At(a), pb = At(b), pc = At(c);
    const glm::vec3 face = glm::cross(pb - pa, pc - pa);
    // The squared length of the cross product is four times the squared area, so a triangle with
    // two coinciding corners gives about zero and has no facing to judge.
    if (glm::dot(face, face) < 1e-12f) return;  // collapsed at a pole
    // A negative dot product means the face points against its normals; swapping two corners
    // reverses it. The result is counter-clockwise seen from outside.
    if (glm::dot(face, Normal(a) + Normal(b) + Normal(c)) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  // The corners must go round the edge in either direction, since the split runs along the
  // diagonal from a to c.
  void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // Moves the mesh out, so it has to be the last call on a builder.
  MeshData Take() { return std::move(mesh_); }

 private:
  // A capsule's halves are apart when the triangle's facing is judged, so its band has an area.
  glm::vec3 At(std::uint16_t i) const {
    const ShapeVertex& v = mesh_.vertices[i];
    // The capsule's two equator rings share the same positions; here they sit at y = 1 and y = -1.
    // Without the shift their band would be dropped as collapsed.
    return {v.position[0], v.position[1] + v.half, v.position[2]};
  }
  glm::vec3 Normal(std::uint16_t i) const {
    const ShapeVertex& v = mesh_.vertices[i];
    return {v.normal[0], v.normal[1], v.normal[2]};
  }
  MeshData mesh_;
};

// Returns a unit vector that serves as normal and, halved, as position. Stack 0 is the top pole
// and `stacks` the bottom one; with 6 stacks, stack 1 lies at 60 degrees. Slice 0 points along +z
// and slice 3 of 12 along +x.
glm::vec3 OnSphere(int stack, int stacks, int slice) {
  const float latitude =
      std::numbers::pi_v<float> * (0.5f - static_cast<float>(stack) / static_cast<float>(stacks));
  const float longitude = 2 * std::numbers::pi_v<float> * static_cast<float>(slice) / kSlices;
  return {std::cos(latitude) * std::sin(longitude), std::sin(latitude),
          std::cos(latitude) * std::cos(longitude)};
}

// Rings of a ball from the top pole down; a capsule's rings above the equator belong to its top half and
// the rest to its bottom half, the equator ring twice, joined by the band that stretches into the cylinder.
MeshData Ball(bool capsule) {
  MeshBuilder b;
  const int stacks = 2 * kHalfStacks;
  std::vector<std::vector<std::uint16_t>> rings;
  for (int stack = 0; stack <= stacks; ++stack) {
    const auto ring = [&](float half) {
      std::vector<std::uint16_t> r;
      // One vertex more than there are slices: the last repeats the first position, so a quad can
      // use s + 1 without wrapping.
      for (int slice = 0; slice <= kSlices; ++slice) {
        const glm::vec3 n = OnSphere(stack, stacks, slice);
        r.push_back(b.Add(0.5f * n, n, half));
      }
      return r;
    };
    if (!capsule) {
      rings.push_back(ring(0));
    } else if (stack < kHalfStacks) {
      rings.push_back(ring(1));
    } else if (stack == kHalfStacks) {
      // The top half's ring must come first, because neighbouring rings are joined in list order
      // and this pair forms the band.
      rings.push_back(ring(1));
      rings.push_back(ring(-1));
    } else {
      rings.push_back(ring(-1));
    }
  }
  // Near a pole one ring is a single point, so each quad there leaves just one triangle.
  for (std::size_t i = 0; i + 1 < rings.size(); ++i)
    for (int s = 0; s < kSlices; ++s)
      b.Quad(rings[i][s], rings[i + 1][s], rings[i + 1][s + 1], rings[i][s + 1]);
  return b.Take();
}

MeshData Box() {
  MeshBuilder b;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      // For axis 0 and side 1 the normal is +x, while u and v are half steps along y and z. Each
      // face has its own four corners, since sharing them would blur the normals across the edges.
      glm::vec3 n(0.0f), u(0.0f), v(0.0f);
      n[axis] = side;
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const glm::vec3 c = 0.5f * n;
      // The order in which the four Add calls run is unspecified, but each index still reaches its
      // own place in the quad.
      b.Quad(b.Add(c - u - v, n), b.Add(c + u - v, n), b.Add(c + u + v, n), b.Add(c - u + v, n));
    }
  return b.Take();
}

MeshData Cylinder() {
  MeshBuilder b;
  const glm::vec3 up(0, 1, 0);
  std::vector<std::uint16_t> top, bottom, side_top, side_bottom;
  for (int slice = 0; slice <= kSlices; ++slice) {
    const glm::vec3 n = OnSphere(kHalfStacks, 2 * kHalfStacks, slice);  // on the equator
    const glm::vec3 rim = 0.5f * n;
    // Every rim point is stored twice, with an outward normal for the side and a vertical one for
    // the cap, which keeps the edge between them sharp.
    side_top.push_back(b.Add(rim + 0.5f * up, n));
    side_bottom.push_back(b.Add(rim - 0.5f * up, n));
    top.push_back(b.Add(rim + 0.5f * up, up));
    bottom.push_back(b.Add(rim - 0.5f * up, -up));
  }
  const std::uint16_t top_centre = b.Add(0.5f * up, up), bottom_centre = b.Add(-0.5f * up, -up);
  for (int s = 0; s < kSlices; ++s) {
    b.Quad(side_top[s], side_bottom[s], side_bottom[s + 1], side_top[s + 1]);
    b.Triangle(top_centre, top[s], top[s + 1]);
    b.Triangle(bottom_centre, bottom[s], bottom[s + 1]);
  }
  return b.Take();
}

MeshData Plane() {
  MeshBuilder b;
  const glm::vec3 up(0, 1, 0);
  // A single face turned towards +y, with no underside.
  b.Quad(b.Add({-0.5f, 0, -0.5f}, up), b.Add({0.5f, 0, -0.5f}, up), b.Add({0.5f, 0, 0.5f}, up),
         b.Add({-0.5f, 0, 0.5f}, up));
  return b.Take();
}

}  // namespace

MeshData BuildUnitMesh(render::Shape shape) {
  switch (shape) {
    case render::Shape::Box:
      return Box();
    case render::Shape::Sphere:
      return Ball(false);
    case render::Shape::Capsule:
      return Ball(true);
    case render::Shape::Cylinder:
      return Cylinder();
    case render::Shape::Plane:
      return Plane();
  }
  // Reached only by a value outside the cases above; the empty mesh has nothing to draw.
  return {};
}

WorldMeshes::WorldMeshes(const GlFunctions& gl) : gl_(gl) {
  for (std::size_t i = 0; i < shapes_.size(); ++i) {
    // The slot number is the enumerator's value, and Draw looks shapes up in the same way, so the
    // enumerators must count up from 0 and match the array's size.
    const MeshData mesh = BuildUnitMesh(static_cast<render::Shape>(i));
    Uploaded& u = shapes_[i];
    gl_.GenVertexArrays(1, &u.vertexArray);
    gl_.BindVertexArray(u.vertexArray);
    gl_.GenBuffers(1, &u.vertexBuffer);
    gl_.BindBuffer(GL_ARRAY_BUFFER, u.vertexBuffer);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(ShapeVertex)),
                   mesh.vertices.data(), GL_STATIC_DRAW);
    gl_.GenBuffers(1, &u.indexBuffer);
    // The vertex array records this binding, so it has to be made while that array is bound.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, u.indexBuffer);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)), mesh.indices.data(),
                   GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ShapeVertex));
    gl_.EnableVertexAttribArray(kPositionAttribute);
    // The attribute takes its data from the buffer bound to GL_ARRAY_BUFFER at this moment; the
    // pointer argument is a byte offset into it.
    gl_.VertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(ShapeVertex, position)));
    gl_.EnableVertexAttribArray(kNormalAttribute);
    gl_.VertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(ShapeVertex, normal)));
    gl_.EnableVertexAttribArray(kHalfAttribute);
    gl_.VertexAttribPointer(kHalfAttribute, 1, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(ShapeVertex, half)));
    u.indexCount = static_cast<int>(mesh.indices.size());
  }
  // Unbinding stops later buffer bindings elsewhere from altering the last shape's vertex array.
  gl_.BindVertexArray(0);
}

WorldMeshes::~WorldMeshes() {
  for (Uploaded& u : shapes_) {
    gl_.DeleteBuffers(1, &u.indexBuffer);
    gl_.DeleteBuffers(1, &u.vertexBuffer);
    gl_.DeleteVertexArrays(1, &u.vertexArray);
  }
}

int WorldMeshes::Draw(render::Shape shape) const {
  const Uploaded& u = shapes_[static_cast<std::size_t>(shape)];
  gl_.BindVertexArray(u.vertexArray);
  // The null pointer means offset 0 in the index buffer that belongs to the bound vertex array,
  // which stays bound afterwards.
  glDrawElements(GL_TRIANGLES, u.indexCount, GL_UNSIGNED_SHORT, nullptr);
  // Three indices make a triangle, so the box with its 36 indices reports 12.
  return u.indexCount / 3;
}

}  // namespace app::desktop
