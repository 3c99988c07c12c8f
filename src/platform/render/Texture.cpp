/*
 * Turns image files into textures and sprites. The ".png" loader decodes a file into a Texture,
 * gives that the store path and wraps it in a Sprite covering the whole image. A sprite that names
 * another one as its image takes whatever it left unset, texture or rect, from there in OnLoaded.
 */
#include "platform/render/Texture.h"

#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/ResourceStore.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"

namespace engine {

ENGINE_DEFINE_TYPE(Texture, "Texture") {
  type.Field("linearFilter", &Texture::linearFilter);
  type.Field("repeat", &Texture::repeat);
  type.Field("mipmaps", &Texture::mipmaps);
}

ENGINE_DEFINE_TYPE(Sprite, "Sprite") {
  type.Field("image", &Sprite::image);
  type.Field("texture", &Sprite::texture);
  type.Field("rect", &Sprite::rect);
  type.Field("border", &Sprite::border);
  type.Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

Texture::Texture(int w, int h, std::vector<uint8_t> rgba) : width(w), height(h), pixels(std::move(rgba)) {}

std::shared_ptr<Texture> Texture::FromFile(const std::string& file) {
  int w = 0, h = 0, channels = 0;
  // The 4 makes stb_image expand the pixels to RGBA whatever the file holds, so the size below
  // uses 4 and not `channels`.
  stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
  if (!data) {
    Log::Error("Texture: cannot read '{}': {}", file, stbi_failure_reason());
    return nullptr;
  }
  auto texture =
      std::make_shared<Texture>(w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4));
  stbi_image_free(data);
  return texture;
}

void Sprite::OnLoaded() {
  if (!image) return;
  if (!texture) texture = image->texture;
  // All zeros count as unset: with a 64 x 32 PNG as image, rect becomes {0, 0, 64, 32}. Border and
  // pixelsPerUnit are not taken over.
  if (rect == glm::vec4(0)) rect = image->rect;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
  auto sprite = std::make_shared<Sprite>();
  // Must come before the move below, which empties the pointer; the texture must not be null.
  sprite->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  sprite->texture = std::move(texture);
  return sprite;
}

namespace {

// A PNG loads as a sprite over the whole image; a sprite file (JSON) naming it as its "image" adds
// nine-slice borders or picks a part of it.
const ResourceLoaderRegistrar pngLoader(".png",
                                        [](ResourceStore&, const std::string& path,
                                           const std::string& file) -> std::shared_ptr<Resource> {
                                          auto texture = Texture::FromFile(file);
                                          if (!texture) return nullptr;
                                          texture->SetPath(path);
                                          return Sprite::FromTexture(std::move(texture));
                                        });

}  // namespace

}  // namespace engine
