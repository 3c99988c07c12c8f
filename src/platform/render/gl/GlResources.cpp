/*
 * Decides at each request whether the GPU copy of a mesh or texture can still be used. A copy
 * carries the number of its context and the version of the data it was filled from. When both
 * match, it is returned at once; when only the version differs, the same GL names are refilled;
 * when the context differs, new ones are made. The destructors check the same number. BeginContext
 * must therefore come before the first request, and since an upload binds directly, callers that
 * track bindings have to drop what they remember.
 */
#include "platform/render/gl/GlResources.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "platform/assets/Mesh.h"
#include "platform/render/Texture.h"

namespace engine::gl {

namespace {
// Only counts up, so a new context does not get the number of an earlier one, whose copies would
// then pass as current.
uint32_t generationCounter = 0;
uint32_t liveGeneration = 0;

}  // namespace

uint32_t ContextGeneration() {
  return liveGeneration;
}
void BeginContext() {
  liveGeneration = ++generationCounter;
}
void EndContext() {
  liveGeneration = 0;
}

GlMesh::~GlMesh() {
  // A copy from a dead context must not delete by name, since the same names may now belong to
  // objects of the new one. The test for 0 covers copies never stamped, which would otherwise
  // match when no context is live.
  if (generation == 0 || generation != liveGeneration) return;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ibo);
}

GlTexture::~GlTexture() {
  if (generation == 0 || generation != liveGeneration) return;
  glDeleteTextures(1, &id);
}

GlMesh& PrepareMesh(Mesh& mesh) {
  // Gives null both when there is no copy yet and when the copy is of another type. Either way a
  // new one is made.
  auto* gpu = dynamic_cast<GlMesh*>(mesh.gpu.get());
  if (gpu && gpu->generation == liveGeneration && gpu->uploadedVersion == mesh.version) return *gpu;
  if (!gpu || gpu->generation != liveGeneration) {
    auto fresh = std::make_unique<GlMesh>();
    fresh->generation = liveGeneration;
    glGenVertexArrays(1, &fresh->vao);
    glGenBuffers(1, &fresh->vbo);
    glGenBuffers(1, &fresh->ibo);
    gpu = fresh.get();
    // Destroys the previous copy. If that came from an earlier context, its destructor makes no GL
    // calls.
    mesh.gpu = std::move(fresh);
  }
  const size_t count = mesh.positions.size();
  std::vector<MeshVertex> vertices(count);
  for (size_t i = 0; i < count; ++i) {
    MeshVertex& v = vertices[i];
    std::memcpy(v.position, &mesh.positions[i], sizeof v.position);
    // Optional streams may be missing or short: such vertices get an upward normal, zero texture
    // coordinates and white.
    const glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
    const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
    const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1);
    std::memcpy(v.normal, &n, sizeof v.normal);
    std::memcpy(v.uv, &uv, sizeof v.uv);
    // Clamped first, since a value outside 0..1 would not fit the byte, then rounded: 0.5 becomes
    // 128.
    for (int k = 0; k < 4; ++k)
      v.color[k] = static_cast<uint8_t>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  // Bound before the rest, so that the pointers and the index buffer below are recorded in this
  // mesh's vertex array.
  glBindVertexArray(gpu->vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kNormal);
  glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
  glEnableVertexAttribArray(kColor);
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  // A matrix fills four slots, 4 to 7, of one column each. Divisor 1 advances them once per
  // instance rather than per vertex. Their pointers are left to DrawPlan, which sets them per
  // batch.
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(kModel + i);
    glVertexAttribDivisor(kModel + i, 1);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
  // With 65535 vertices the highest index is 65534, which fits 16 bits and halves the index
  // memory.
  if (count <= 65535) {
    std::vector<uint16_t> small(mesh.indices.begin(), mesh.indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * sizeof(uint16_t)),
                 small.data(), GL_STATIC_DRAW);
    gpu->indexType = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    gpu->indexType = GL_UNSIGNED_INT;
  }
  gpu->indexCount = static_cast<GLsizei>(mesh.indices.size());
  gpu->uploadedVersion = mesh.version;
  // Unbound so that a later element buffer bind cannot replace this mesh's indices.
  glBindVertexArray(0);
  return *gpu;
}

GLuint PrepareTexture(Texture& texture) {
  auto* gpu = dynamic_cast<GlTexture*>(texture.gpu.get());
  if (gpu && gpu->generation == liveGeneration && gpu->uploadedVersion == texture.version) return gpu->id;
  if (!gpu || gpu->generation != liveGeneration) {
    auto fresh = std::make_unique<GlTexture>();
    fresh->generation = liveGeneration;
    glGenTextures(1, &fresh->id);
    gpu = fresh.get();
    texture.gpu = std::move(fresh);
  }
  glBindTexture(GL_TEXTURE_2D, gpu->id);
  // Pixels are four bytes each. Too few of them for the stated size would make the copy below read
  // past their end, so such a texture becomes one white texel.
  const bool valid = texture.width > 0 && texture.height > 0 &&
                     texture.pixels.size() >= static_cast<size_t>(texture.width) * texture.height * 4;
  if (valid) {
    // Rows go up bottom first, so texture coordinate v = 0 is the bottom of the image.
    // The flipped copy's buffer is kept between uploads: a texture that changes every frame (a video)
    // costs no allocation.
    static std::vector<uint8_t> flipped;
    const size_t row = static_cast<size_t>(texture.width) * 4;
    flipped.resize(row * static_cast<size_t>(texture.height));
    // In an image 4 rows high, row 0 of the copy comes from row 3. GL has read the data when the
    // upload call returns, so the buffer can be reused at once.
    for (int y = 0; y < texture.height; ++y)
      std::memcpy(&flipped[static_cast<size_t>(y) * row],
                  &texture.pixels[static_cast<size_t>(texture.height - 1 - y) * row], row);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An unchanged size keeps the storage and replaces only the pixels.
    if (gpu->width == texture.width && gpu->height == texture.height) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width, texture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                      flipped.data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   flipped.data());
      gpu->width = texture.width;
      gpu->height = texture.height;
    }
  } else {
    // Recorded as 1 by 1, so that a later valid image of another size allocates new storage.
    gpu->width = gpu->height = 1;
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  }
  const bool mipmaps = valid && texture.mipmaps;
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  const GLint mag = texture.linearFilter ? GL_LINEAR : GL_NEAREST;
  // A mipmap filter is chosen only when the levels exist, because without them the texture would
  // be incomplete. Filter and wrap are set only during an upload, so changing them takes effect
  // once the version changes.
  const GLint min = texture.linearFilter ? (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  const GLint wrap = texture.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  gpu->uploadedVersion = texture.version;
  return gpu->id;
}

}  // namespace engine::gl
