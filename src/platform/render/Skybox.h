// Skybox: the background a camera on the same object draws where no geometry is (with the clear flags
// Skybox). The level's sky is a "Sky" material: a vertical gradient of "_BgColor1" (top), "_BgColor2"
// (middle) and "_BgColor3" (bottom).
#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace engine {

class Material;

class Skybox final : public Component {
  ENGINE_OBJECT(Skybox, Component)

 public:
  std::shared_ptr<Material> material;
};

}  // namespace engine
