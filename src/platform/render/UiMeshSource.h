// UiMeshSource: implemented by UI graphics that build their own geometry (particle bursts, charts). The
// UI renderer asks them for quads in their rect's local space instead of drawing them as an image.
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"

namespace engine {

class Texture;

// Receives quads; corners go bottom-left, top-left, top-right, bottom-right, texture coordinates in the
// source texture with v = 0 at its bottom.
class UiQuadSink {
 public:
  virtual ~UiQuadSink() = default;
  virtual void Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& color) = 0;
};

class UiMeshSource {
 public:
  virtual ~UiMeshSource() = default;
  // The texture the quads sample; nullptr for plain white.
  virtual std::shared_ptr<Texture> UiTexture() const = 0;
  virtual void BuildUiMesh(UiQuadSink& sink) const = 0;
};

}  // namespace engine
