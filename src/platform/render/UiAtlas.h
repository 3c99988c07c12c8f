// UiAtlas: one texture holding the UI's sprites and the glyphs of its text, so a canvas draws in as few
// calls as possible. Sprite images and glyphs are packed in shelves the first time they are drawn; the
// atlas starts small and doubles (up to kMaxSize) when it fills. A sprite too large for it (or one that
// arrives when it is full) is drawn from its own texture.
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
  static constexpr int kStartSize = 512;
  static constexpr int kMaxSize = 1024;
  static constexpr int kLargestSprite = 256;  // bigger images keep their own texture

  UiAtlas();
  ~UiAtlas();

  // A packed area in atlas pixels.
  struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    bool packed = false;
  };
  // Texture coordinates of an area at the atlas's current size: u0, v0 at its top-left, u1, v1 at its
  // bottom-right (v runs down the atlas image).
  glm::vec4 Uv(const Area& area) const;
  int Size() const { return size; }
  // The atlas area holding a whole texture, packed on first use; not packed when it does not fit.
  const Area& TextureArea(const std::shared_ptr<Texture>& texture);
  // A texel of plain white, for images without a sprite.
  glm::vec4 WhiteUv() const { return Uv(white); }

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
  bool Grow();
  void Blit(const uint8_t* rgba, int width, int height, int stride, int x, int y);
  Area MakeArea(int x, int y, int width, int height) const;

  struct Shelf {
    int y, height, cursor;
  };
  std::vector<Shelf> shelves;
  int nextShelfY = 0;
  int size = kStartSize;
  std::vector<uint8_t> pixels;
  int dirtyTop = 0, dirtyBottom = 0;
  uint32_t version = 1;
  Area white;
  std::map<const Texture*, std::pair<std::shared_ptr<Texture>, Area>> textures;
  std::map<std::pair<const Font*, uint32_t>, Glyph> glyphs;
};

}  // namespace engine
