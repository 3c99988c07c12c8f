// RawImage: a texture drawn straight from its own GPU copy, never packed into the UI atlas, so a texture
// whose pixels change (a video, a render) shows every change. It draws `texture`, or the main texture of
// `material` when it has none (a video player's target material); plain colour when neither has one.
#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "platform/ui/Graphic.h"

namespace engine {

class Material;
class Texture;

class RawImage : public Graphic {
  ENGINE_OBJECT(RawImage, Graphic)

 public:
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Material> material;
  // The part of the texture shown, as fractions: x, y from the bottom-left, width, height.
  glm::vec4 uvRect{0, 0, 1, 1};

  // What is drawn: `texture`, else the material's main texture, else nullptr.
  std::shared_ptr<Texture> MainTexture() const;
};

}  // namespace engine
