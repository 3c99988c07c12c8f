/*
 * Registers the fields of the raw image and picks its texture: its own first, then the material's,
 * and null when there is neither.
 */
#include "platform/ui/RawImage.h"

#include "platform/assets/Material.h"
#include "platform/reflect/Fields.h"
#include "platform/render/Texture.h"

namespace engine {

ENGINE_DEFINE_TYPE(RawImage, "RawImage") {
  type.Field("texture", &RawImage::texture);
  type.Field("material", &RawImage::material);
  type.Field("uvRect", &RawImage::uvRect);
}

std::shared_ptr<Texture> RawImage::MainTexture() const {
  if (texture) return texture;
  return material ? material->MainTexture() : nullptr;
}

}  // namespace engine
