#include "platform/render/UiAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

namespace engine {

namespace {
constexpr int kAtlasPadding = 1;  // keeps neighbours out of each other's filtering
}

UiAtlas::UiAtlas() : pixels(static_cast<size_t>(kStartSize) * kStartSize * 4, 0) {
  int x = 0, y = 0;
  const std::vector<uint8_t> whiteBlock(4 * 4 * 4, 255);
  if (Allocate(4, 4, x, y)) {
    Blit(whiteBlock.data(), 4, 4, 16, x, y);
    // Sample the middle of the block so filtering never reaches its neighbours.
    white = MakeArea(x + 1, y + 1, 2, 2);
  }
}

UiAtlas::~UiAtlas() = default;

bool UiAtlas::Grow() {
  if (size >= kMaxSize) return false;
  const int bigger = size * 2;
  std::vector<uint8_t> grown(static_cast<size_t>(bigger) * bigger * 4, 0);
  for (int row = 0; row < size; ++row)
    std::memcpy(&grown[static_cast<size_t>(row) * bigger * 4], &pixels[static_cast<size_t>(row) * size * 4],
                static_cast<size_t>(size) * 4);
  pixels = std::move(grown);
  size = bigger;
  dirtyTop = 0;
  dirtyBottom = size;
  ++version;
  return true;
}

bool UiAtlas::Allocate(int width, int height, int& x, int& y) {
  const int w = width + 2 * kAtlasPadding, h = height + 2 * kAtlasPadding;
  if (w > kMaxSize || h > kMaxSize) return false;
  while (w > size || h > size)
    if (!Grow()) return false;
  // The first shelf tall enough (and not much taller) with room left.
  for (Shelf& shelf : shelves) {
    if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.cursor + w <= size) {
      x = shelf.cursor + kAtlasPadding;
      y = shelf.y + kAtlasPadding;
      shelf.cursor += w;
      return true;
    }
  }
  if (nextShelfY + h > size) return Grow() && Allocate(width, height, x, y);
  shelves.push_back({nextShelfY, h, w});
  x = kAtlasPadding;
  y = nextShelfY + kAtlasPadding;
  nextShelfY += h;
  return true;
}

void UiAtlas::Blit(const uint8_t* rgba, int width, int height, int stride, int x, int y) {
  for (int row = 0; row < height; ++row)
    std::memcpy(&pixels[(static_cast<size_t>(y + row) * size + x) * 4],
                rgba + static_cast<size_t>(row) * stride, static_cast<size_t>(width) * 4);
  if (dirtyTop >= dirtyBottom) {
    dirtyTop = y;
    dirtyBottom = y + height;
  } else {
    dirtyTop = std::min(dirtyTop, y);
    dirtyBottom = std::max(dirtyBottom, y + height);
  }
  ++version;
}

UiAtlas::Area UiAtlas::MakeArea(int x, int y, int width, int height) const {
  return {x, y, width, height, true};
}

glm::vec4 UiAtlas::Uv(const Area& area) const {
  const float s = 1.0f / static_cast<float>(size);
  return {static_cast<float>(area.x) * s, static_cast<float>(area.y) * s,
          static_cast<float>(area.x + area.width) * s, static_cast<float>(area.y + area.height) * s};
}

void UiAtlas::ClearDirty() {
  dirtyTop = dirtyBottom = 0;
}

const UiAtlas::Area& UiAtlas::TextureArea(const std::shared_ptr<Texture>& texture) {
  static const Area none;
  if (!texture) return none;
  auto it = textures.find(texture.get());
  if (it != textures.end()) return it->second.second;
  Area area;
  const bool small = texture->width <= kLargestSprite && texture->height <= kLargestSprite;
  const bool complete = texture->pixels.size() >= static_cast<size_t>(texture->width) * texture->height * 4;
  int x = 0, y = 0;
  if (small && complete && texture->width > 0 && Allocate(texture->width, texture->height, x, y)) {
    Blit(texture->pixels.data(), texture->width, texture->height, texture->width * 4, x, y);
    area = MakeArea(x, y, texture->width, texture->height);
  }
  // The texture is held so its address cannot be reused by another while the atlas remembers it.
  return textures.emplace(texture.get(), std::make_pair(texture, area)).first->second.second;
}

const UiAtlas::Glyph& UiAtlas::GlyphFor(const Font& font, uint32_t codepoint) {
  const auto key = std::make_pair(&font, codepoint);
  auto it = glyphs.find(key);
  if (it != glyphs.end()) return it->second;
  Glyph glyph;
  if (font.IsValid()) {
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font.Native(), codepoint, SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (rgba) {
      glyph.width = static_cast<float>(rgba->w);
      glyph.height = static_cast<float>(rgba->h);
      // Spaces and other blank glyphs take no room and draw nothing.
      SDL_LockSurface(rgba);
      bool blank = true;
      for (int row = 0; row < rgba->h && blank; ++row) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col)
          if (p[col * 4 + 3] != 0) {
            blank = false;
            break;
          }
      }
      SDL_UnlockSurface(rgba);
      int x = 0, y = 0;
      if (blank) {
        // Leaves the area unpacked: nothing to draw.
      } else if (rgba->w > 0 && rgba->h > 0 && Allocate(rgba->w, rgba->h, x, y)) {
        SDL_LockSurface(rgba);
        Blit(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch, x, y);
        SDL_UnlockSurface(rgba);
        glyph.area = MakeArea(x, y, rgba->w, rgba->h);
      } else if (rgba->w > 0 && rgba->h > 0) {
        Log::Warning("UI: the text atlas is full; '{}' at {} px is missing a glyph", font.Family(),
                     font.Size());
      }
    }
    if (rgba) SDL_FreeSurface(rgba);
    if (surface) SDL_FreeSurface(surface);
  }
  return glyphs.emplace(key, glyph).first->second;
}

}  // namespace engine
