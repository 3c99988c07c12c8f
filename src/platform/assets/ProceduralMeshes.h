// Procedural mesh assets: JSON files naming a shape and its dimensions ("$type": "RingSectorMesh",
// "innerRadius": 0.5 ...). The geometry is built once, when the asset is loaded.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/assets/Mesh.h"

namespace engine {

class RingSectorMesh final : public Mesh {
  ENGINE_ASSET(RingSectorMesh, Mesh)

 public:
  float innerRadius = 0.5f;
  float outerRadius = 1.6f;
  float angle = 30;  // degrees
  float thickness = 0.23f;
  float bevel = 0.03f;
  int arcSegments = 0;  // 0: one per 5 degrees
  int bevelSegments = 3;
  bool roundEnds = true;
  void OnLoaded() override;
};

class CylinderMesh final : public Mesh {
  ENGINE_ASSET(CylinderMesh, Mesh)

 public:
  float radius = 0.5f;
  float height = 2;
  int segments = 32;
  void OnLoaded() override;
};

class SphereMesh final : public Mesh {
  ENGINE_ASSET(SphereMesh, Mesh)

 public:
  float radius = 0.5f;
  int segments = 24;
  int rings = 16;
  void OnLoaded() override;
};

class BoxMesh final : public Mesh {
  ENGINE_ASSET(BoxMesh, Mesh)

 public:
  glm::vec3 size{1, 1, 1};
  void OnLoaded() override;
};

class QuadMesh final : public Mesh {
  ENGINE_ASSET(QuadMesh, Mesh)

 public:
  glm::vec2 size{1, 1};
  bool horizontal = false;  // lie in the xz plane facing up
  void OnLoaded() override;
};

class GemMesh final : public Mesh {
  ENGINE_ASSET(GemMesh, Mesh)

 public:
  float radius = 0.5f;
  float height = 0.7f;
  int facets = 8;
  void OnLoaded() override;
};

}  // namespace engine
