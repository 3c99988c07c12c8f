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
  if (Allocate(4, 4, false, x, y)) {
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

bool UiAtlas::Allocate(int width, int height, bool glyph, int& x, int& y) {
  const int w = width + 2 * kAtlasPadding, h = height + 2 * kAtlasPadding;
  if (w > kMaxSize || h > kMaxSize) return false;
  while (w > size || h > size)
    if (!Grow()) return false;
  // Room first, then a bigger atlas; only a full atlas of the largest size gives up old glyphs.
  while (!Place(w, h, glyph, x, y))
    if (!Grow() && !(glyph && EvictGlyphShelf())) return false;
  return true;
}

bool UiAtlas::Place(int w, int h, bool glyph, int& x, int& y) {
  // The first shelf of the same kind tall enough (and not much taller) with room left.
  for (Shelf& shelf : shelves) {
    if (shelf.cursor > 0 && shelf.glyphs == glyph && h <= shelf.height && h * 4 >= shelf.height * 3 &&
        shelf.cursor + w <= size) {
      x = shelf.cursor + kAtlasPadding;
      y = shelf.y + kAtlasPadding;
      shelf.cursor += w;
      return true;
    }
  }
  // Else the snuggest freed shelf, its spare height split off as a freed shelf of its own.
  size_t best = shelves.size();
  for (size_t i = 0; i < shelves.size(); ++i)
    if (shelves[i].cursor == 0 && shelves[i].height >= h &&
        (best == shelves.size() || shelves[i].height < shelves[best].height))
      best = i;
  if (best < shelves.size()) {
    Shelf& shelf = shelves[best];
    const int top = shelf.y, spare = shelf.height - h;
    shelf.glyphs = glyph;
    shelf.cursor = w;
    x = kAtlasPadding;
    y = top + kAtlasPadding;
    if (spare >= 4) {
      shelf.height = h;
      shelves.insert(shelves.begin() + static_cast<std::ptrdiff_t>(best) + 1,
                     Shelf{top + h, spare, 0, glyph});
    }
    return true;
  }
  // Else a new shelf below the others.
  if (nextShelfY + h > size) return false;
  shelves.push_back({nextShelfY, h, w, glyph});
  x = kAtlasPadding;
  y = nextShelfY + kAtlasPadding;
  nextShelfY += h;
  return true;
}

bool UiAtlas::EvictGlyphShelf() {
  // The newest use of each shelf, from its glyphs (shelves are in y order, so the one holding a glyph
  // is the last that starts at or above it).
  shelfUse.assign(shelves.size(), 0);
  for (const auto& [key, glyph] : glyphs) {
    if (!glyph.area.packed) continue;
    const auto above = std::upper_bound(shelves.begin(), shelves.end(), glyph.area.y,
                                        [](int y, const Shelf& shelf) { return y < shelf.y; });
    uint64_t& use = shelfUse[static_cast<size_t>(above - shelves.begin()) - 1];
    use = std::max(use, glyph.lastUsed);
  }
  size_t oldest = shelves.size();
  for (size_t i = 0; i < shelves.size(); ++i)
    if (shelves[i].glyphs && shelves[i].cursor > 0 && shelfUse[i] < frame &&
        (oldest == shelves.size() || shelfUse[i] < shelfUse[oldest]))
      oldest = i;
  if (oldest == shelves.size()) return false;  // every glyph shelf is in this frame's text
  FreeShelf(oldest);
  return true;
}

void UiAtlas::FreeShelf(size_t index) {
  const Shelf shelf = shelves[index];
  std::erase_if(glyphs, [&shelf](const auto& entry) {
    const Area& area = entry.second.area;
    return area.packed && area.y >= shelf.y && area.y < shelf.y + shelf.height;
  });
  // Cleared, so the padding around what is packed here next holds no trace of what was here.
  for (int row = shelf.y; row < shelf.y + shelf.height; ++row)
    std::memset(&pixels[static_cast<size_t>(row) * size * 4], 0, static_cast<size_t>(shelf.cursor) * 4);
  MarkDirty(shelf.y, shelf.y + shelf.height);
  ++version;
  shelves[index].cursor = 0;
  // Freed neighbours join into one, and a freed last shelf goes back to the open space below.
  if (index + 1 < shelves.size() && shelves[index + 1].cursor == 0) {
    shelves[index].height += shelves[index + 1].height;
    shelves.erase(shelves.begin() + static_cast<std::ptrdiff_t>(index) + 1);
  }
  if (index > 0 && shelves[index - 1].cursor == 0) {
    shelves[index - 1].height += shelves[index].height;
    shelves.erase(shelves.begin() + static_cast<std::ptrdiff_t>(index));
    --index;
  }
  if (index + 1 == shelves.size()) {
    nextShelfY = shelves[index].y;
    shelves.pop_back();
  }
}

void UiAtlas::Blit(const uint8_t* rgba, int width, int height, int stride, int x, int y) {
  for (int row = 0; row < height; ++row)
    std::memcpy(&pixels[(static_cast<size_t>(y + row) * size + x) * 4],
                rgba + static_cast<size_t>(row) * stride, static_cast<size_t>(width) * 4);
  MarkDirty(y, y + height);
  ++version;
}

void UiAtlas::MarkDirty(int top, int bottom) {
  if (dirtyTop >= dirtyBottom) {
    dirtyTop = top;
    dirtyBottom = bottom;
  } else {
    dirtyTop = std::min(dirtyTop, top);
    dirtyBottom = std::max(dirtyBottom, bottom);
  }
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
  if (small && complete && texture->width > 0 && Allocate(texture->width, texture->height, false, x, y)) {
    Blit(texture->pixels.data(), texture->width, texture->height, texture->width * 4, x, y);
    area = MakeArea(x, y, texture->width, texture->height);
  }
  // The texture is held so its address cannot be reused by another while the atlas remembers it.
  return textures.emplace(texture.get(), std::make_pair(texture, area)).first->second.second;
}

void UiAtlas::BeginFrame() {
  // Warned once for each run of frames that miss glyphs, not once for every glyph of every frame.
  if (missesThisFrame == 0) warnedFull = false;
  missesThisFrame = 0;
  ++frame;
}

const UiAtlas::Glyph& UiAtlas::GlyphFor(const Font& font, uint32_t codepoint) {
  const auto key = std::make_pair(&font, codepoint);
  auto it = glyphs.find(key);
  if (it != glyphs.end()) {
    it->second.lastUsed = frame;
    return it->second;
  }
  Glyph glyph;
  glyph.lastUsed = frame;
  glyph.blank = true;
  bool placed = true;
  if (font.IsValid()) {
    SDL_Surface* surface = TTF_RenderGlyph32_Blended(font.Native(), codepoint, SDL_Color{255, 255, 255, 255});
    SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
    if (rgba) {
      glyph.width = static_cast<float>(rgba->w);
      glyph.height = static_cast<float>(rgba->h);
      // Spaces and other blank glyphs take no room and draw nothing.
      SDL_LockSurface(rgba);
      for (int row = 0; row < rgba->h && glyph.blank; ++row) {
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(row) * rgba->pitch;
        for (int col = 0; col < rgba->w; ++col)
          if (p[col * 4 + 3] != 0) {
            glyph.blank = false;
            break;
          }
      }
      int x = 0, y = 0;
      if (!glyph.blank && Allocate(rgba->w, rgba->h, true, x, y)) {
        Blit(static_cast<const uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch, x, y);
        glyph.area = MakeArea(x, y, rgba->w, rgba->h);
      } else if (!glyph.blank) {
        placed = false;
      }
      SDL_UnlockSurface(rgba);
    }
    if (rgba) SDL_FreeSurface(rgba);
    if (surface) SDL_FreeSurface(surface);
  }
  if (placed) return glyphs.emplace(key, glyph).first->second;
  // Not remembered: the glyph is tried again once older text has made room.
  ++missesThisFrame;
  if (!warnedFull) {
    warnedFull = true;
    Log::Warning("UI: the text atlas is full of this frame's glyphs; '{}' at {} px is missing a glyph",
                 font.Family(), font.Size());
  }
  missing = glyph;
  return missing;
}

}  // namespace engine
