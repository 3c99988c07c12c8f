/*
 * Each setter compares the request with a cached copy of the GL state and calls GL only when they
 * differ, updating the copy as it goes. The copy is right only while state changes go through this
 * object, on one context. After other code has touched GL, Reset puts every cached value back to
 * one that matches no normal request, so the next call of each setter reaches GL.
 */
#include "platform/render/gl/GlState.h"

namespace engine::gl {

void GlState::Reset() {
  *this = GlState();
  // Meshes wind counter-clockwise in world space; the camera's view mirrors them (it looks along +z
  // with +x to the right), so on screen their fronts turn clockwise.
  glFrontFace(GL_CW);
  // These four values are set once here. Cull and PolygonOffset later only switch the features on
  // and off, and rely on them.
  glCullFace(GL_BACK);
  glPolygonOffset(-1.0f, -4.0f);
  glDepthFunc(GL_LEQUAL);
}

void GlState::Blend(BlendMode mode) {
  const int value = static_cast<int>(mode);
  if (blend == value) return;
  blend = value;
  switch (mode) {
    case BlendMode::Opaque:
    case BlendMode::ShaderDefault:
      glDisable(GL_BLEND);
      return;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      return;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // Zero and one on the alpha side leave the target's alpha as it was, while the colour is
      // added.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      return;
    case BlendMode::Premultiplied:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      return;
  }
}

void GlState::DepthTest(bool on, GLenum func) {
  if (depthTest != static_cast<int>(on)) {
    depthTest = on;
    if (on) {
      glEnable(GL_DEPTH_TEST);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
  }
  // The function is left alone while the test is off, so a later call that turns it on still
  // compares with what GL really holds.
  if (on && depthFunc != func) {
    depthFunc = func;
    glDepthFunc(func);
  }
}

void GlState::DepthWrite(bool on) {
  if (depthWrite == static_cast<int>(on)) return;
  depthWrite = on;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void GlState::Cull(bool on) {
  if (cull == static_cast<int>(on)) return;
  cull = on;
  if (on) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

void GlState::PolygonOffset(bool on) {
  if (offset == static_cast<int>(on)) return;
  offset = on;
  if (on) {
    glEnable(GL_POLYGON_OFFSET_FILL);
  } else {
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
}

void GlState::Program(GLuint id) {
  if (program == id) return;
  program = id;
  glUseProgram(id);
}

void GlState::VertexArray(GLuint id) {
  if (vao == id) return;
  vao = id;
  glBindVertexArray(id);
}

void GlState::Texture(GLint unit, GLuint id) {
  if (unit < 0 || unit >= 8) return;
  if (textures[unit] == id) return;
  textures[unit] = id;
  // glBindTexture acts on the active unit, so the unit has to be selected first.
  if (activeUnit != unit) {
    activeUnit = unit;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  }
  glBindTexture(GL_TEXTURE_2D, id);
}

}  // namespace engine::gl
