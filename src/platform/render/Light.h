// Light: a directional light shining along its object's forward (+z) axis, with the scene's ambient
// light. The lit shaders use the first enabled light.
#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

class Light final : public Component {
  ENGINE_OBJECT(Light, Component)

 public:
  Color color = Color::White();
  float intensity = 1;
  Color ambient = Color(0.45f, 0.47f, 0.55f);  // light from everywhere, so no side is black

  // The light the lit shaders use, or nullptr.
  static Light* Main();
  // The direction light travels in, world space.
  glm::vec3 Direction() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  int32_t registryIndex = -1;
};

}  // namespace engine
