// UiPlan: the quads of every UI canvas for one frame, in drawing order: canvases by sorting order, and
// within a canvas parents before children, siblings in order, a graphic's shadow and outline copies
// just behind it. Quads from the shared atlas go in one batch until a mask or a large image of its own
// texture breaks it, so a canvas is usually one draw. Built on the CPU; the GL renderer draws it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Color.h"
#include "platform/render/RenderPlan.h"
#include "platform/render/UiMeshSource.h"
#include "platform/ui/Font.h"

namespace engine {

class Canvas;
class Component;
class Graphic;
class Image;
class RawImage;
class RectTransform;
class Text;
class Texture;
class Transform;
class UiAtlas;

struct UiBatch {
  Texture* texture = nullptr;  // nullptr: the atlas
  int32_t island = -1;         // >= 0: the picture of UiPlan::islands[island] instead of a texture
  bool clipped = false;
  glm::ivec4 clip{0};  // scissor rect in pixels: x, y, width, height
  uint32_t first = 0;  // quads
  uint32_t count = 0;
};

// A piece of 3D placed in the UI (a plain-transform object below a rect, such as a shop preview). The
// renderer draws it with the UI's own axes (x, y in screen pixels, z toward the viewer) into a picture
// of its parent rect, which the canvas then draws in its place among the other graphics.
struct UiIsland {
  const Transform* root = nullptr;
  glm::ivec4 rect{0};  // screen pixels: x, y, width, height
};

struct UiCanvasDraw {
  const Canvas* canvas = nullptr;
  Component* camera = nullptr;  // a camera-space canvas draws with its camera; nullptr over everything
  uint32_t firstBatch = 0, batchCount = 0;
};

class UiPlan {
 public:
  UiPlan();
  // Lays out every enabled root canvas. Text and sprites are packed into `atlas` as needed.
  void Build(UiAtlas& atlas);

  std::vector<DynamicVertex> vertices;  // four per quad, x and y in screen pixels
  std::vector<UiBatch> batches;
  std::vector<UiCanvasDraw> canvases;
  std::vector<UiIsland> islands;
  size_t DrawCount() const { return batches.size(); }
  // Glyphs of the last build that had ink but found no room in the atlas, so were left out.
  size_t MissingGlyphCount() const { return missingGlyphs; }

 private:
  struct Clip {
    bool on = false;
    glm::ivec4 rect{0};
  };
  // Where a quad's texture coordinates come from: the atlas or an image's own texture.
  struct Source {
    Texture* texture = nullptr;
    glm::vec4 uv{0, 0, 1, 1};  // u at the left, v at the bottom, u at the right, v at the top
  };
  void BuildCanvases();
  void Walk(const Transform* t, float alpha, Clip clip);
  void DrawGraphic(const Graphic& graphic, float alpha, const Clip& clip);
  // A plain panel as tall as the screen but narrower (a screen's shade in the portrait column a canvas
  // keeps on a wide screen) reaches the screen's sides, so the whole window dims, not a strip of it.
  void ReachTheSides(glm::vec2& min, glm::vec2& max) const;
  void DrawImage(const Image& image, const Color& color, const glm::vec2& offset);
  void DrawText(const Text& text, const Color& color, const glm::vec2& offset);
  void DrawRawImage(const RawImage& image, const Color& color);
  void AddIsland(const Transform& root, const RectTransform& area, float alpha, const Clip& clip);
  Source SpriteSource(const Image& image);
  // Adds a quad given in the current graphic's local space.
  void LocalQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec4& uv, const Color& color);
  void LocalQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& color);
  void SlicedCells(const Image& image, glm::vec2 min, glm::vec2 max, const glm::vec4& uv, const Color& color,
                   const std::pair<glm::vec2, glm::vec2>& keep);
  void RadialFill(const Image& image, glm::vec2 min, glm::vec2 max, const glm::vec4& uv, const Color& color);
  void Emit(const glm::vec2 world[4], const glm::vec2 uvs[4], uint32_t color);

  // A label's glyph positions, worked out when its text, lines or measuring font change, and the
  // font it is rasterised in at its current scale.
  struct TextGlyphs {
    std::string text;
    const Font* font = nullptr;  // the font the positions were measured with
    std::vector<TextLine> lines;
    struct Glyph {
      uint32_t codepoint;
      float x;  // pixels of `font` from the line's start
      uint32_t line;
    };
    std::vector<Glyph> glyphs;
    uint64_t frame = 0;        // last drawn
    float scale = -1;          // on the screen (-1: not drawn yet)
    uint64_t settledFrom = 0;  // the frame from which its scale has held long enough
    std::shared_ptr<Font> raster;
    const Font* rasterOf = nullptr;  // the layout font `raster` was chosen for
    int rasterPixels = 0;
  };
  // The font glyph images come from, the font their positions are measured with, and what takes each
  // to the label's local space.
  struct RasterChoice {
    const Font* raster;
    const Font* positions;
    float positionScale, imageScale;
  };
  RasterChoice ChooseRaster(const Text& text, const Font& layoutFont, float scale, TextGlyphs& cached);
  void PositionGlyphs(const Text& text, const Font& font, TextGlyphs& cached);

  UiAtlas* atlas = nullptr;
  glm::mat4 local{1.0f};  // the graphic being drawn, local to screen pixels
  Texture* currentTexture = nullptr;
  Clip currentClip;
  bool startBatch = true;
  std::unordered_map<uint64_t, TextGlyphs> textCache;
  uint64_t frame = 0;
  size_t missingGlyphs = 0;
};

}  // namespace engine
