#include "platform/render/UiPlan.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Utf8.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/render/UiAtlas.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

uint32_t PackUiColor(const Color& c) {
  auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
}

uint64_t InstanceKey(const Object& object) {
  const ObjectId id = object.GetInstanceId();
  return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

// Text in motion is rasterised at one of these sizes, the one nearest (in ratio) to its size on the
// screen: every integer size up to 16 px, then steps of 2^(1/8) (about 9%). A label growing or pulsing
// through the sizes in between so reuses a few fonts and their glyphs instead of making new ones each
// frame.
int BucketPixels(float pixels) {
  if (pixels <= 16) return std::max(1, static_cast<int>(std::lround(pixels)));
  const float step = std::round(8.0f * std::log2(pixels / 16.0f));
  return static_cast<int>(std::lround(16.0f * std::exp2(step / 8.0f)));
}

// The largest size text is rasterised at; larger text scales its glyphs up from it.
constexpr int kLargestRasterPixels = 256;
// Frames a label's scale must hold before its text is rasterised at its exact size again.
constexpr uint64_t kSettleFrames = 8;

glm::ivec4 ScreenRectOf(const RectTransform& rect) {
  glm::vec3 corners[4];
  rect.GetWorldCorners(corners);
  glm::vec2 lo(corners[0]), hi(corners[0]);
  for (const glm::vec3& c : corners) {
    lo = glm::min(lo, glm::vec2(c));
    hi = glm::max(hi, glm::vec2(c));
  }
  const glm::ivec2 a(static_cast<int>(std::floor(lo.x + 0.5f)), static_cast<int>(std::floor(lo.y + 0.5f)));
  const glm::ivec2 b(static_cast<int>(std::floor(hi.x + 0.5f)), static_cast<int>(std::floor(hi.y + 0.5f)));
  return {a.x, a.y, std::max(0, b.x - a.x), std::max(0, b.y - a.y)};
}

glm::ivec4 Intersect(const glm::ivec4& a, const glm::ivec4& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

UiPlan::UiPlan() {
  vertices.reserve(4096);
  batches.reserve(32);
  canvases.reserve(8);
  islands.reserve(4);
}

void UiPlan::Build(UiAtlas& uiAtlas) {
  atlas = &uiAtlas;
  ++frame;
  uiAtlas.BeginFrame();
  vertices.clear();
  batches.clear();
  canvases.clear();
  islands.clear();
  missingGlyphs = 0;
  Canvas::RefreshAll();
  const int atlasSize = uiAtlas.Size();
  BuildCanvases();
  // Quads made before the atlas grew point at the smaller one: once more, now that all is packed.
  if (uiAtlas.Size() != atlasSize) {
    vertices.clear();
    batches.clear();
    canvases.clear();
    islands.clear();
    missingGlyphs = 0;
    BuildCanvases();
  }
  // Forget the glyph positions of labels that were not drawn for a while (destroyed or hidden).
  if (frame % 600 == 0)
    std::erase_if(textCache, [this](const auto& entry) { return entry.second.frame + 600 < frame; });
}

void UiPlan::BuildCanvases() {
  for (const Canvas* canvas : Canvas::RootsInOrder()) {
    UiCanvasDraw draw;
    draw.canvas = canvas;
    if (auto* camera = dynamic_cast<Camera*>(canvas->worldCamera.Get());
        camera && camera->IsActiveAndEnabled())
      draw.camera = camera;
    draw.firstBatch = static_cast<uint32_t>(batches.size());
    currentTexture = nullptr;
    currentClip = {};
    // Every canvas starts a batch of its own, so canvases can be drawn at different times.
    startBatch = true;
    Walk(canvas->transform, 1.0f, Clip{});
    draw.batchCount = static_cast<uint32_t>(batches.size()) - draw.firstBatch;
    canvases.push_back(draw);
  }
}

void UiPlan::Walk(const Transform* t, float alpha, Clip clip) {
  const GameObject* go = t->gameObject;
  if (!go->ActiveInHierarchy()) return;
  const Graphic* graphic = nullptr;
  const Mask* mask = nullptr;
  for (const auto& component : go->Components()) {
    Component* c = component.get();
    if (auto* g = dynamic_cast<const CanvasGroup*>(c)) {
      if (g->IsEnabled()) alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    } else if (auto* m = dynamic_cast<const Mask*>(c)) {
      if (m->IsEnabled()) mask = m;
    } else if (auto* gr = dynamic_cast<const Graphic*>(c)) {
      if (!graphic && gr->IsActiveAndEnabled()) graphic = gr;
    }
  }
  if (graphic && (!mask || mask->showMaskGraphic)) DrawGraphic(*graphic, alpha, clip);
  if (mask) {
    if (const RectTransform* rect = mask->GetRectTransform()) {
      const glm::ivec4 r = ScreenRectOf(*rect);
      clip.rect = clip.on ? Intersect(clip.rect, r) : r;
      clip.on = true;
      if (clip.rect.z == 0 || clip.rect.w == 0) return;  // nothing below can show
    }
  }
  for (const Transform* child : t->Children()) {
    if (!child->IsRect() && t->IsRect()) {
      if (child->gameObject->ActiveInHierarchy())
        AddIsland(*child, static_cast<const RectTransform&>(*t), alpha, clip);
      continue;
    }
    Walk(child, alpha, clip);
  }
}

void UiPlan::AddIsland(const Transform& root, const RectTransform& area, float alpha, const Clip& clip) {
  if (alpha <= 0.002f) return;
  // The picture never needs to be larger than the screen.
  const glm::vec2 screen = Canvas::ScreenSize();
  const glm::ivec4 rect =
      Intersect(ScreenRectOf(area), {0, 0, static_cast<int>(screen.x), static_cast<int>(screen.y)});
  if (rect.z <= 0 || rect.w <= 0) return;
  const int32_t index = static_cast<int32_t>(islands.size());
  islands.push_back({&root, rect});
  currentClip = clip;
  currentTexture = nullptr;
  startBatch = true;
  const glm::vec2 lo(rect.x, rect.y), hi(rect.x + rect.z, rect.y + rect.w);
  const glm::vec2 world[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  // The picture is drawn bottom row first, so v runs up.
  const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Premultiplied: a fading group fades the colours with the cover.
  Emit(world, uvs, PackUiColor(Color(alpha, alpha, alpha, alpha)));
  batches.back().island = index;
  // Whatever follows starts a batch of its own.
  startBatch = true;
}

void UiPlan::DrawGraphic(const Graphic& graphic, float alpha, const Clip& clip) {
  Color color = graphic.DrawColor();
  color.a *= alpha;
  if (color.a <= 0.002f) return;
  local = graphic.transform->LocalToWorldMatrix();
  currentClip = clip;
  const auto* image = dynamic_cast<const Image*>(&graphic);
  const auto* text = dynamic_cast<const Text*>(&graphic);
  const auto* custom = dynamic_cast<const UiMeshSource*>(&graphic);
  const auto* raw = dynamic_cast<const RawImage*>(&graphic);
  // Shadow and outline copies first, so the graphic lies on top of them.
  for (const auto& component : graphic.gameObject->Components()) {
    const auto* effect = dynamic_cast<const Shadow*>(component.get());
    if (!effect || !effect->IsEnabled()) continue;
    Color copy = effect->CopyColor(color.a);
    if (copy.a <= 0.002f) continue;
    for (int i = 0; i < effect->CopyCount(); ++i) {
      if (image) DrawImage(*image, copy, effect->CopyOffset(i));
      if (text) DrawText(*text, copy, effect->CopyOffset(i));
    }
  }
  if (custom) {
    struct Sink final : UiQuadSink {
      UiPlan* plan;
      Source source;
      Color tint;
      void Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& c) override {
        glm::vec2 mapped[4];
        for (int k = 0; k < 4; ++k)
          mapped[k] = {source.uv.x + uvs[k].x * (source.uv.z - source.uv.x),
                       source.uv.y + uvs[k].y * (source.uv.w - source.uv.y)};
        plan->LocalQuad(corners, mapped, c * tint);
      }
    } sink;
    sink.plan = this;
    sink.tint = color;
    const std::shared_ptr<Texture> texture = custom->UiTexture();
    const UiAtlas::Area& area = atlas->TextureArea(texture);
    if (!texture) {
      currentTexture = nullptr;
      const glm::vec4 w = atlas->WhiteUv();
      sink.source.uv = {w.x, w.w, w.z, w.y};
    } else if (area.packed) {
      currentTexture = nullptr;
      const glm::vec4 a = atlas->Uv(area);
      sink.source.uv = {a.x, a.w, a.z, a.y};
    } else {
      currentTexture = texture.get();
      sink.source.uv = {0, 0, 1, 1};
    }
    custom->BuildUiMesh(sink);
  } else if (raw) {
    DrawRawImage(*raw, color);
  } else if (image) {
    DrawImage(*image, color, {0, 0});
  } else if (text) {
    DrawText(*text, color, {0, 0});
  }
}

UiPlan::Source UiPlan::SpriteSource(const Image& image) {
  Source source;
  const Sprite* sprite = image.sprite.get();
  if (!sprite || !sprite->texture || sprite->texture->width <= 0 || sprite->texture->height <= 0) {
    const glm::vec4 w = atlas->WhiteUv();
    source.uv = {w.x, w.w, w.z, w.y};
    return source;
  }
  const Texture& texture = *sprite->texture;
  const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
  // The sprite's part of its texture, as fractions with y down from the top.
  const float fx0 = sprite->rect.x / tw, fx1 = (sprite->rect.x + sprite->rect.z) / tw;
  const float fy0 = sprite->rect.y / th, fy1 = (sprite->rect.y + sprite->rect.w) / th;
  const UiAtlas::Area& area = atlas->TextureArea(sprite->texture);
  if (area.packed) {
    const glm::vec4 a = atlas->Uv(area);  // v runs down the atlas
    source.uv = {a.x + fx0 * (a.z - a.x), a.y + fy1 * (a.w - a.y), a.x + fx1 * (a.z - a.x),
                 a.y + fy0 * (a.w - a.y)};
  } else {
    // An image of its own: uploaded bottom row first, so v runs up.
    source.texture = sprite->texture.get();
    source.uv = {fx0, 1 - fy1, fx1, 1 - fy0};
  }
  return source;
}

void UiPlan::Emit(const glm::vec2 world[4], const glm::vec2 uvs[4], uint32_t color) {
  UiBatch* last = batches.empty() ? nullptr : &batches.back();
  const bool sameClip =
      last && last->clipped == currentClip.on && (!currentClip.on || last->clip == currentClip.rect);
  const uint32_t quad = static_cast<uint32_t>(vertices.size() / 4);
  if (startBatch || !last || last->texture != currentTexture || !sameClip ||
      last->first + last->count != quad) {
    startBatch = false;
    UiBatch b;
    b.texture = currentTexture;
    b.clipped = currentClip.on;
    b.clip = currentClip.rect;
    b.first = quad;
    batches.push_back(b);
    last = &batches.back();
  }
  ++last->count;
  for (int k = 0; k < 4; ++k) vertices.push_back({glm::vec3(world[k], 0), uvs[k], color});
}

void UiPlan::LocalQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& color) {
  glm::vec2 world[4];
  for (int k = 0; k < 4; ++k) world[k] = glm::vec2(local * glm::vec4(corners[k], 0, 1));
  Emit(world, uvs, PackUiColor(color));
}

void UiPlan::LocalQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec4& uv, const Color& color) {
  const glm::vec2 corners[4] = {{min.x, min.y}, {min.x, max.y}, {max.x, max.y}, {max.x, min.y}};
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
  LocalQuad(corners, uvs, color);
}

void UiPlan::DrawRawImage(const RawImage& image, const Color& color) {
  const RectTransform* rectTransform = image.GetRectTransform();
  if (!rectTransform) return;
  const Rect rect = rectTransform->GetRect();
  if (rect.Max().x <= rect.Min().x || rect.Max().y <= rect.Min().y) return;
  const std::shared_ptr<Texture> texture = image.MainTexture();
  glm::vec4 uv;
  if (texture && texture->width > 0 && texture->height > 0) {
    // Its own texture, uploaded bottom row first: v runs up, as the rect's fractions do.
    currentTexture = texture.get();
    const glm::vec4& r = image.uvRect;
    uv = {r.x, r.y, r.x + r.z, r.y + r.w};
  } else {
    currentTexture = nullptr;
    const glm::vec4 w = atlas->WhiteUv();
    uv = {w.x, w.w, w.z, w.y};
  }
  LocalQuad(rect.Min(), rect.Max(), uv, color);
}

void UiPlan::ReachTheSides(glm::vec2& min, glm::vec2& max) const {
  // Only an unturned rect maps straight across.
  if (local[1][0] != 0 || local[0][1] != 0 || local[0][0] <= 0) return;
  const glm::vec2 screen = Canvas::ScreenSize();
  const float scale = local[0][0];
  const float left = local[3][0] + min.x * scale, right = local[3][0] + max.x * scale;
  const float bottom = local[3][1] + min.y * local[1][1], top = local[3][1] + max.y * local[1][1];
  const bool fullHeight = bottom <= 0.5f && top >= screen.y - 0.5f;
  if (!fullHeight || (left <= 0.5f && right >= screen.x - 0.5f)) return;
  min.x = std::min(min.x, -local[3][0] / scale);
  max.x = std::max(max.x, (screen.x - local[3][0]) / scale);
}

void UiPlan::DrawImage(const Image& image, const Color& color, const glm::vec2& offset) {
  const RectTransform* rectTransform = image.GetRectTransform();
  if (!rectTransform) return;
  const Rect rect = rectTransform->GetRect();
  glm::vec2 min = rect.Min() + offset, max = rect.Max() + offset;
  if (max.x <= min.x || max.y <= min.y) return;
  const Sprite* sprite = image.sprite.get();
  if (!sprite && image.type == Image::Type::Simple) ReachTheSides(min, max);
  const Source source = SpriteSource(image);
  currentTexture = source.texture;
  const glm::vec4 uv = source.uv;
  auto lerpUv = [&uv](float fx, float fy) {
    return glm::vec2(uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy);
  };

  if (image.preserveAspect && sprite && sprite->rect.w > 0 &&
      (image.type == Image::Type::Simple || image.type == Image::Type::Filled)) {
    const float aspect = sprite->rect.z / sprite->rect.w;
    const glm::vec2 size = max - min, centre = (min + max) * 0.5f;
    glm::vec2 fitted = size;
    if (size.x / size.y > aspect) {
      fitted.x = size.y * aspect;
    } else {
      fitted.y = size.x / aspect;
    }
    min = centre - fitted * 0.5f;
    max = centre + fitted * 0.5f;
  }

  const bool bordered = sprite && sprite->border != glm::vec4(0);
  switch (image.type) {
    case Image::Type::Sliced:
    case Image::Type::Tiled:
      if (!bordered) break;
      SlicedCells(image, min, max, uv, color, {min, max});
      return;
    case Image::Type::Filled: {
      const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
      if (amount <= 0) return;
      if (image.fillMethod == Image::FillMethod::Horizontal ||
          image.fillMethod == Image::FillMethod::Vertical) {
        const int axis = image.fillMethod == Image::FillMethod::Horizontal ? 0 : 1;
        glm::vec2 lo = min, hi = max;
        if (image.fillOrigin == 0) {
          hi[axis] = min[axis] + (max[axis] - min[axis]) * amount;
        } else {
          lo[axis] = max[axis] - (max[axis] - min[axis]) * amount;
        }
        // A bordered sprite keeps its rounded ends: its nine cells are cut at the fill's edge.
        if (bordered) {
          SlicedCells(image, min, max, uv, color, {lo, hi});
          return;
        }
        const glm::vec2 flo = (lo - min) / (max - min), fhi = (hi - min) / (max - min);
        const glm::vec2 a = lerpUv(flo.x, flo.y), c = lerpUv(fhi.x, fhi.y);
        LocalQuad(lo, hi, {a.x, a.y, c.x, c.y}, color);
        return;
      }
      RadialFill(image, min, max, uv, color);
      return;
    }
    case Image::Type::Simple:
      break;
  }
  LocalQuad(min, max, uv, color);
}

void UiPlan::SlicedCells(const Image& image, glm::vec2 min, glm::vec2 max, const glm::vec4& uv,
                         const Color& color, const std::pair<glm::vec2, glm::vec2>& keep) {
  const Sprite& sprite = *image.sprite;
  auto lerpUv = [&uv](float fx, float fy) {
    return glm::vec2(uv.x + (uv.z - uv.x) * fx, uv.y + (uv.w - uv.y) * fy);
  };
  // Borders keep their size (pixels at 100 per unit); they shrink together when the rect is smaller.
  const float unitsPerPixel = 100.0f / std::max(sprite.pixelsPerUnit, 1e-3f);
  float l = sprite.border.x * unitsPerPixel, b = sprite.border.y * unitsPerPixel;
  float r = sprite.border.z * unitsPerPixel, t = sprite.border.w * unitsPerPixel;
  const glm::vec2 size = max - min;
  if (l + r > size.x) {
    const float f = size.x / (l + r);
    l *= f;
    r *= f;
  }
  if (b + t > size.y) {
    const float f = size.y / (b + t);
    b *= f;
    t *= f;
  }
  const float xs[4] = {min.x, min.x + l, max.x - r, max.x};
  const float ys[4] = {min.y, min.y + b, max.y - t, max.y};
  const float sw = std::max(sprite.rect.z, 1e-3f), sh = std::max(sprite.rect.w, 1e-3f);
  const float fu[4] = {0, sprite.border.x / sw, 1 - sprite.border.z / sw, 1};
  const float fv[4] = {0, sprite.border.y / sh, 1 - sprite.border.w / sh, 1};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !image.fillCenter) continue;
      glm::vec2 lo(xs[i], ys[j]), hi(xs[i + 1], ys[j + 1]);
      if (hi.x <= lo.x || hi.y <= lo.y) continue;
      // Cut to the part that is kept, texture coordinates following.
      const glm::vec2 clo = glm::max(lo, keep.first), chi = glm::min(hi, keep.second);
      if (chi.x <= clo.x || chi.y <= clo.y) continue;
      const glm::vec2 f0 = (clo - lo) / (hi - lo), f1 = (chi - lo) / (hi - lo);
      const float u0 = fu[i] + (fu[i + 1] - fu[i]) * f0.x, u1 = fu[i] + (fu[i + 1] - fu[i]) * f1.x;
      const float v0 = fv[j] + (fv[j + 1] - fv[j]) * f0.y, v1 = fv[j] + (fv[j + 1] - fv[j]) * f1.y;
      const glm::vec2 a = lerpUv(u0, v0), c = lerpUv(u1, v1);
      LocalQuad(clo, chi, {a.x, a.y, c.x, c.y}, color);
    }
  }
}

void UiPlan::RadialFill(const Image& image, glm::vec2 min, glm::vec2 max, const glm::vec4& uv,
                        const Color& color) {
  constexpr float kPi = glm::pi<float>();
  const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
  const int origin = image.fillOrigin & 3;
  // The pivot (as a fraction of the rect), the direction the filled area faces and its full sweep.
  glm::vec2 pivot(0.5f, 0.5f);
  float start = 0, full = 2 * kPi;
  switch (image.fillMethod) {
    case Image::FillMethod::Radial90: {
      const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      const float inward[4] = {0.25f * kPi, -0.25f * kPi, -0.75f * kPi, 0.75f * kPi};
      pivot = corners[origin];
      full = 0.5f * kPi;
      start = inward[origin] + (image.fillClockwise ? 0.25f * kPi : -0.25f * kPi);
      break;
    }
    case Image::FillMethod::Radial180: {
      const glm::vec2 edges[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
      const float inward[4] = {0.5f * kPi, kPi, -0.5f * kPi, 0};
      pivot = edges[origin];
      full = kPi;
      start = inward[origin] + (image.fillClockwise ? 0.5f * kPi : -0.5f * kPi);
      break;
    }
    default: {
      const float directions[4] = {-0.5f * kPi, 0, 0.5f * kPi, kPi};
      start = directions[origin];
      break;
    }
  }
  const float sweep = (image.fillClockwise ? -1.0f : 1.0f) * full * amount;
  const glm::vec2 size = max - min;
  const glm::vec2 centre = min + pivot * size;
  // Where a ray from the pivot at `angle` leaves the rect.
  auto boundary = [&](float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (max.x - centre.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (min.x - centre.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (max.y - centre.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (min.y - centre.y) / d.y);
    return centre + d * std::max(t, 0.0f);
  };
  // The fan's edge points: both ends of the sweep and every rect corner in between.
  float angles[8];
  int count = 0;
  angles[count++] = 0;
  const glm::vec2 rectCorners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
  for (const glm::vec2& corner : rectCorners) {
    const glm::vec2 d = corner - centre;
    if (glm::length(d) < 1e-5f) continue;
    float along = std::atan2(d.y, d.x) - start;
    // How far along the sweep the corner lies, measured in the sweep's own direction.
    if (sweep < 0) along = -along;
    along = std::fmod(along, 2 * kPi);
    if (along < 0) along += 2 * kPi;
    if (along > 1e-5f && along < std::abs(sweep) - 1e-5f) angles[count++] = along;
  }
  angles[count++] = std::abs(sweep);
  std::sort(angles, angles + count);
  auto uvAt = [&](const glm::vec2& p) {
    const glm::vec2 f = (p - min) / size;
    return glm::vec2(uv.x + (uv.z - uv.x) * f.x, uv.y + (uv.w - uv.y) * f.y);
  };
  const float direction = sweep < 0 ? -1.0f : 1.0f;
  for (int i = 0; i + 1 < count; ++i) {
    if (angles[i + 1] - angles[i] < 1e-6f) continue;
    const glm::vec2 a = boundary(start + direction * angles[i]);
    const glm::vec2 b = boundary(start + direction * angles[i + 1]);
    // A triangle, as a quad with its last corner doubled.
    const glm::vec2 corners[4] = {centre, a, b, b};
    const glm::vec2 uvs[4] = {uvAt(centre), uvAt(a), uvAt(b), uvAt(b)};
    LocalQuad(corners, uvs, color);
  }
}

void UiPlan::PositionGlyphs(const Text& text, const Font& font, TextGlyphs& cached) {
  const TextLayout& layout = text.Layout();
  bool same = cached.font == &font && cached.text == text.text && cached.lines.size() == layout.lines.size();
  for (size_t i = 0; same && i < layout.lines.size(); ++i)
    same = cached.lines[i].start == layout.lines[i].start && cached.lines[i].length == layout.lines[i].length;
  if (same) return;
  cached.font = &font;
  cached.text = text.text;
  cached.lines = layout.lines;
  cached.glyphs.clear();
  // Each glyph sits where the line measured up to and including it, less its own width, puts it: the
  // same pen positions (kerning included) as the measurement the layout used.
  const std::string_view all = text.text;
  for (uint32_t line = 0; line < layout.lines.size(); ++line) {
    const TextLine& l = layout.lines[line];
    const std::string_view content = all.substr(l.start, l.length);
    size_t i = 0;
    while (i < content.size()) {
      const size_t begin = i;
      const char32_t cp = Utf8::Next(content, i);
      if (cp == '\n' || cp == '\r') continue;
      const float prefix = font.Measure(content.substr(0, i));
      const float own = font.Measure(content.substr(begin, i - begin));
      cached.glyphs.push_back({static_cast<uint32_t>(cp), prefix - own, line});
    }
  }
}

UiPlan::RasterChoice UiPlan::ChooseRaster(const Text& text, const Font& layoutFont, float scale,
                                          TextGlyphs& cached) {
  // A label first drawn counts as at rest; one whose scale changes is in motion for a few frames.
  if (cached.scale != scale) {
    if (cached.scale >= 0) cached.settledFrom = frame + kSettleFrames;
    cached.scale = scale;
  }
  RasterChoice choice{&layoutFont, &layoutFont, 1, 1};
  // Near its own size (or invisible), a label draws with the font it is laid out in.
  if (scale <= 0 || std::abs(scale - 1) <= 0.02f) return choice;
  // At rest, text is rasterised at its exact size on the screen, so it stays sharp; in motion, at the
  // nearest size bucket, scaled to fit.
  const float wanted = static_cast<float>(layoutFont.Size()) * scale;
  const int exact = std::max(1, static_cast<int>(std::lround(wanted)));
  const bool settled = frame >= cached.settledFrom;
  const int pixels = std::min(settled ? exact : BucketPixels(wanted), kLargestRasterPixels);
  if (cached.rasterOf != &layoutFont || cached.rasterPixels != pixels) {
    cached.raster = Font::Get(text.font, pixels, text.fontStyle);
    cached.rasterOf = &layoutFont;
    cached.rasterPixels = pixels;
  }
  if (!cached.raster || !cached.raster->IsValid()) return choice;
  choice.raster = cached.raster.get();
  if (settled && pixels == exact) {
    // Placed as the raster font spaces them, one glyph pixel to one screen pixel.
    choice.positions = choice.raster;
    choice.positionScale = choice.imageScale = 1 / scale;
  } else {
    // Placed where the layout put them, each glyph scaled from its bucket to the label's size.
    choice.imageScale = static_cast<float>(layoutFont.Size()) / static_cast<float>(pixels);
  }
  return choice;
}

void UiPlan::DrawText(const Text& text, const Color& color, const glm::vec2& offset) {
  if (text.text.empty()) return;
  const std::shared_ptr<Font>& layoutFont = text.GetFont();
  if (!layoutFont || !layoutFont->IsValid()) return;
  TextGlyphs& cached = textCache[InstanceKey(text)];
  cached.frame = frame;
  const RasterChoice choice = ChooseRaster(text, *layoutFont, glm::length(glm::vec3(local[0])), cached);
  PositionGlyphs(text, *choice.positions, cached);
  const Font& raster = *choice.raster;
  const size_t shown = text.VisibleLineCount();
  currentTexture = nullptr;
  size_t lineIndex = static_cast<size_t>(-1);
  glm::vec2 start(0);
  for (const TextGlyphs::Glyph& g : cached.glyphs) {
    if (g.line >= shown) break;
    if (g.line != lineIndex) {
      lineIndex = g.line;
      start = text.LinePosition(lineIndex) + offset;
    }
    const UiAtlas::Glyph& image = atlas->GlyphFor(raster, g.codepoint);
    if (!image.area.packed) {
      if (!image.blank) ++missingGlyphs;
      continue;
    }
    const float x = start.x + g.x * choice.positionScale;
    const float top = start.y + raster.Ascent() * choice.imageScale;
    const glm::vec2 lo(x, top - image.height * choice.imageScale),
        hi(x + image.width * choice.imageScale, top);
    const glm::vec4 a = atlas->Uv(image.area);
    LocalQuad(lo, hi, {a.x, a.w, a.z, a.y}, color);
  }
}

}  // namespace engine
