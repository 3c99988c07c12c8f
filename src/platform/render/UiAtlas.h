// UiAtlas: one texture holding the UI's sprites and the glyphs of its text, so a canvas draws in as few
// calls as possible. Sprite images and glyphs are packed in shelves (a shelf holds one or the other) the
// first time they are drawn; the atlas starts small and doubles (up to kMaxSize) when it fills. Sprites
// stay for the run; once the atlas is at its largest, a glyph that finds no room frees the glyph shelf
// drawn longest ago, so text keeps drawing however many sizes and characters go by. Glyphs drawn in the
// current frame are never freed. A sprite too large for the atlas (or one that arrives when it is full)
// is drawn from its own texture.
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
    bool blank = false;           // a space or another glyph with nothing to draw (area not packed)
    uint64_t lastUsed = 0;        // the frame it was last asked for
  };
  // Starts a frame: glyphs asked for from now on are in use until the next call.
  void BeginFrame();
  // The image of one character at a font's size (rasterised white, coverage in alpha). When even
  // freeing every glyph not drawn this frame leaves no room, the glyph comes back not packed and not
  // blank, and is tried again the next time it is asked for.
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
  struct Shelf {
    int y, height, cursor;  // cursor 0: empty, free for either kind
    bool glyphs;
  };
  bool Allocate(int width, int height, bool glyph, int& x, int& y);
  bool Place(int w, int h, bool glyph, int& x, int& y);
  bool EvictGlyphShelf();
  void FreeShelf(size_t index);
  bool Grow();
  void MarkDirty(int top, int bottom);
  void Blit(const uint8_t* rgba, int width, int height, int stride, int x, int y);
  Area MakeArea(int x, int y, int width, int height) const;

  std::vector<Shelf> shelves;  // by y, covering the rows above nextShelfY
  int nextShelfY = 0;
  int size = kStartSize;
  std::vector<uint8_t> pixels;
  int dirtyTop = 0, dirtyBottom = 0;
  uint32_t version = 1;
  Area white;
  std::map<const Texture*, std::pair<std::shared_ptr<Texture>, Area>> textures;
  std::map<std::pair<const Font*, uint32_t>, Glyph> glyphs;
  std::vector<uint64_t> shelfUse;  // scratch for eviction: the newest use of each shelf
  uint64_t frame = 1;
  Glyph missing;  // what GlyphFor hands back for a glyph that found no room
  int missesThisFrame = 0;
  bool warnedFull = false;
};

}  // namespace engine
