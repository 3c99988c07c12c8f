// MeshFilter: the mesh its object's MeshRenderer draws (and a mesh collider may use).
#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace engine {

class Mesh;

class MeshFilter final : public Component {
  ENGINE_OBJECT(MeshFilter, Component)

 public:
  std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
