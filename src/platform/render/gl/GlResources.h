// GlResources: the GPU copies of meshes and textures, made the first time they are drawn and remade when
// the resource's version changes or a new GL context replaced the one they were made in. A copy frees
// its GL objects only while its own context is still alive.
#pragma once

#include "GlApi.h"

#include <cstdint>

#include "platform/assets/GpuObject.h"

namespace engine {
class Mesh;
class Texture;
}  // namespace engine

namespace engine::gl {

// The live context's number (0 when there is none); Begin/EndContext bracket a renderer's life.
uint32_t ContextGeneration();
void BeginContext();
void EndContext();

// Vertex attribute slots shared by every shader.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kModel = 4 };

// A mesh vertex as the GPU reads it.
struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  uint8_t color[4];
};

struct GlMesh final : GpuObject {
  ~GlMesh() override;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  GLenum indexType = GL_UNSIGNED_SHORT;
  uint32_t generation = 0;
};

struct GlTexture final : GpuObject {
  ~GlTexture() override;
  GLuint id = 0;
  uint32_t generation = 0;
  int width = 0, height = 0;  // of the last upload: a change of pixels alone only replaces them
};

// The mesh ready to draw: its vertex array holds the mesh's attributes; the instance attributes are
// pointed at by the caller.
GlMesh& PrepareMesh(Mesh& mesh);
GLuint PrepareTexture(Texture& texture);

}  // namespace engine::gl
