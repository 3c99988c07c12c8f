// Texture and Sprite: images loaded from PNG files. The pixels stay on the CPU (RGBA8, rows from the
// top); the GL renderer uploads a texture when it first draws it, so textures load fine headless.
// A PNG in the store loads as a Sprite covering the whole image.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/assets/GpuObject.h"
#include "platform/assets/Resource.h"

namespace engine {

class Texture final : public Asset {
  ENGINE_ASSET(Texture, Asset)

 public:
  Texture() = default;
  Texture(int w, int h, std::vector<uint8_t> rgba);

  // Reads a PNG (or any format stb_image knows); nullptr and an error logged when it cannot.
  static std::shared_ptr<Texture> FromFile(const std::string& file);

  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // RGBA8, top row first
  bool linearFilter = true;
  bool repeat = false;
  bool mipmaps = true;  // off for textures that change often (the glyph atlas)

  uint32_t version = 1;            // raise after changing `pixels`
  std::unique_ptr<GpuObject> gpu;  // made by the renderer when it first draws the texture
};

class Sprite final : public Asset {
  ENGINE_ASSET(Sprite, Asset)

 public:
  // A sprite file (JSON) takes its texture, and its rect unless it gives one, from `image`: another
  // sprite, usually a PNG ({"$type": "Sprite", "image": "@Game/Sprites/Panel", "border": {...}}).
  std::shared_ptr<Sprite> image;
  std::shared_ptr<Texture> texture;
  // The sprite's area of the texture in pixels: x, y (from the top-left), width, height.
  glm::vec4 rect{0, 0, 0, 0};
  // Nine-slice borders in pixels: left, bottom, right, top (0 = plain stretch).
  glm::vec4 border{0, 0, 0, 0};
  float pixelsPerUnit = 100;

  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);
  void OnLoaded() override;
};

}  // namespace engine
