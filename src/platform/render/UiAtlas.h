// UiAtlas: one texture holding the UI's sprites and the glyphs of its text, so a canvas draws in as few
// calls as possible. Sprite images and glyphs are packed in shelves the first time they are drawn; a
// sprite too large for the atlas (or one that arrives when it is full) is drawn from its own texture.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

class Font;
class Texture;

class UiAtlas {
 public:
  static constexpr int kSize = 1024;
  static constexpr int kLargestSprite = 256;  // bigger images keep their own texture

  UiAtlas();
  ~UiAtlas();

  // Texture coordinates (u0, v0 at the top-left, u1, v1 at the bottom-right) of an area packed in the
  // atlas; v runs down the atlas image.
  struct Area {
    glm::vec4 uv{0};
    bool packed = false;
  };
  // The atlas area holding a whole texture, packed on first use; not packed when it does not fit.
  const Area& TextureArea(const std::shared_ptr<Texture>& texture);
  // A texel of plain white, for images without a sprite.
  glm::vec4 WhiteUv() const { return white.uv; }

  struct Glyph {
    Area area;
    float width = 0, height = 0;  // pixels, the glyph's image as SDL2_ttf renders it
  };
  // The image of one character at a font's size (rasterised white, coverage in alpha).
  const Glyph& GlyphFor(const Font& font, uint32_t codepoint);

  // The atlas image, top row first, with the rows changed since the last upload.
  const std::vector<uint8_t>& Pixels() const { return pixels; }
  bool Dirty() const { return dirtyTop < dirtyBottom; }
  int DirtyTop() const { return dirtyTop; }
  int DirtyBottom() const { return dirtyBottom; }
  void ClearDirty();
  // Raised whenever an area is added (tests and the renderer's upload check it).
  uint32_t Version() const { return version; }

 private:
  bool Allocate(int width, int height, int& x, int& y);
  void Blit(const uint8_t* rgba, int width, int height, int stride, int x, int y);
  Area MakeArea(int x, int y, int width, int height) const;

  struct Shelf {
    int y, height, cursor;
  };
  std::vector<Shelf> shelves;
  int nextShelfY = 0;
  std::vector<uint8_t> pixels;
  int dirtyTop = 0, dirtyBottom = 0;
  uint32_t version = 1;
  Area white;
  std::map<const Texture*, std::pair<std::shared_ptr<Texture>, Area>> textures;
  std::map<std::pair<const Font*, uint32_t>, Glyph> glyphs;
};

}  // namespace engine
