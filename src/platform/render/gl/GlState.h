// GlState: the fixed-function state the renderer sets, cached so that a draw only changes what differs
// from the one before.
#pragma once

#include "GlApi.h"

#include "platform/assets/Material.h"

namespace engine::gl {

class GlState {
 public:
  // Forgets what it knows (after someone else touched GL) and sets the renderer's defaults.
  void Reset();
  void Blend(BlendMode mode);
  void DepthTest(bool on, GLenum func = GL_LEQUAL);
  void DepthWrite(bool on);
  void Cull(bool on);
  void PolygonOffset(bool on);
  void Program(GLuint program);
  void VertexArray(GLuint vao);
  void Texture(GLint unit, GLuint texture);
  // After uploads that bound objects behind the cache's back.
  void ForgetVertexArray() { vao = ~0u; }
  void ForgetTextures() {
    for (GLuint& t : textures) t = ~0u;
  }

 private:
  int blend = -2;
  int depthTest = -1;
  GLenum depthFunc = 0;
  int depthWrite = -1;
  int cull = -1;
  int offset = -1;
  GLuint program = ~0u;
  GLuint vao = ~0u;
  GLuint textures[8] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
  GLint activeUnit = -1;
};

}  // namespace engine::gl
