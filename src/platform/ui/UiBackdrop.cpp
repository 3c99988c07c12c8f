/*
 * Lays a template out once, in the constructor, then answers questions about it from the flat list
 * that results. Lay walks the object tree depth first and appends one node per object, so an index
 * serves both as a node's identity and as its place in the drawing order. Behind goes through the
 * lower indices and, for images, combines Paint, TintsOf and Over into a set of possible colours,
 * while Shown uses Paint alone. Nodes keep raw pointers into the template, so it has to outlive
 * this object.
 */
#include "platform/ui/UiBackdrop.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"

namespace engine {

namespace {

float Linear(float channel) {
  return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

// The weights add up to 1, so black gives 0 and white gives 1; alpha plays no part.
float Luminance(const Color& c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

// The same colour to within a step of 8 bit, so variants that meet are kept once.
bool Same(const Color& a, const Color& b) {
  // Half an 8 bit step, about 0.00196. Alpha is not compared, as the colours collected in Behind
  // are all opaque.
  constexpr float kStep = 0.5f / 255;
  return std::fabs(a.r - b.r) < kStep && std::fabs(a.g - b.g) < kStep && std::fabs(a.b - b.b) < kStep;
}

void AddOnce(std::vector<Color>& colours, const Color& colour) {
  if (std::none_of(colours.begin(), colours.end(), [&](const Color& c) { return Same(c, colour); }))
    colours.push_back(colour);
}

// Where `position` (units from a rect's low edge, `size` long) falls in a sliced sprite of `pixels`
// pixels with borders `low` and `high` pixels wide, kept at `unitsPerPixel` units each.
float SlicedPixel(float position, float size, float pixels, float low, float high, float unitsPerPixel) {
  // Borders that together exceed the rect shrink in proportion: 20 and 40 units in a size of 30
  // become 10 and 20, leaving no middle.
  float l = low * unitsPerPixel, h = high * unitsPerPixel;
  if (l + h > size && l + h > 0) {
    const float f = size / (l + h);
    l *= f;
    h *= f;
  }
  // The ends map at the border's scale and the middle stretches. With size 100, 32 pixels, borders
  // of 8 and one unit per pixel, position 4 gives pixel 4, 50 gives 16 and 96 gives 28.
  if (position < l) return l > 0 ? position / l * low : 0;
  if (position > size - h) return h > 0 ? pixels - (size - position) / h * high : pixels;
  const float middle = size - l - h;
  return middle > 0 ? low + (position - l) / middle * (pixels - low - high) : low;
}

}  // namespace

float ContrastRatio(const Color& a, const Color& b) {
  const float la = Luminance(a), lb = Luminance(b);
  // The added 0.05 keeps the divisor above zero and sets the top of the range: 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color Over(const Color& top, const Color& base) {
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + base.r * (1 - a), top.g * a + base.g * (1 - a), top.b * a + base.b * (1 - a), 1};
}

UiBackdrop::UiBackdrop(const GameObject& root, glm::vec2 canvas, Tints runTimeTints)
    : tints(std::move(runTimeTints)) {
  Lay(root, kNone, Rect{0, 0, canvas.x, canvas.y}, 1, false);
}

void UiBackdrop::Lay(const GameObject& object, size_t parent, const Rect& parentRect, float alpha,
                     bool sometimes) {
  Node node;
  node.object = &object;
  node.parent = parent;
  node.rect = parentRect;
  if (const auto* rect = dynamic_cast<const RectTransform*>(object.transform)) {
    const glm::vec2 size = parentRect.Size();
    // Anchors are fractions of the parent's size and offsets are units added to them. In a parent
    // 200 wide at 0, anchors of 0.5 with offsets -30 and 30 span 70 to 130; a scale of 0.5 about a
    // central pivot then makes that 85 to 115.
    glm::vec2 min = parentRect.Min() + rect->AnchorMin() * size + rect->OffsetMin();
    glm::vec2 max = parentRect.Min() + rect->AnchorMax() * size + rect->OffsetMax();
    // A scaled object shrinks or grows about its pivot.
    const glm::vec2 pivot = min + rect->Pivot() * (max - min);
    const glm::vec2 scale(rect->LocalScale().x, rect->LocalScale().y);
    min = pivot + (min - pivot) * scale;
    max = pivot + (max - pivot) * scale;
    node.rect = Rect{min.x, min.y, max.x - min.x, max.y - min.y};
  }
  // The parameter is a copy, so the product reaches this object's descendants but not its
  // siblings.
  if (const auto* group = object.GetComponent<CanvasGroup>()) alpha *= group->alpha;
  node.alpha = alpha;
  node.sometimes = sometimes || !object.ActiveSelf();
  nodes.push_back(node);
  // Taken before the recursion appends more nodes. The children get the local node's rect, since a
  // reference into the vector could dangle once it grows.
  const size_t index = nodes.size() - 1;
  for (const Transform* child : object.transform->Children())
    Lay(*child->gameObject, index, node.rect, alpha, node.sometimes);
}

bool UiBackdrop::SometimesUnder(size_t layer, size_t index) const {
  // Hidden along with what is drawn over it, it is always there when that is.
  for (size_t at = layer; at != kNone; at = nodes[at].parent)
    if (!nodes[at].object->ActiveSelf() && !Within(index, at)) return true;
  return false;
}

bool UiBackdrop::Within(size_t inner, size_t outer) const {
  for (size_t at = inner; at != kNone; at = nodes[at].parent)
    if (at == outer) return true;
  return false;
}

// A non-empty run-time list replaces the graphic's own colour instead of adding to it.
std::vector<Color> UiBackdrop::TintsOf(size_t index) const {
  const GameObject& object = *nodes[index].object;
  if (tints) {
    std::vector<Color> runTime = tints(object);
    if (!runTime.empty()) return runTime;
  }
  if (const auto* graphic = object.GetComponent<Graphic>()) return {graphic->color};
  return {};
}

Color UiBackdrop::Paint(const Image& image, size_t index, glm::vec2 point) const {
  const Rect& rect = nodes[index].rect;
  const Sprite* sprite = image.sprite.get();
  const Texture* texture = sprite ? sprite->texture.get() : nullptr;
  // Without pixels to read the image counts as solid white, which leaves its colour to the tint.
  if (!texture || texture->width <= 0 || texture->pixels.empty()) return Color(1, 1, 1, 1);
  glm::vec2 min = rect.Min(), size = rect.Size();
  const float sw = sprite->rect.z, sh = sprite->rect.w;
  if (image.preserveAspect && sh > 0 && image.type != Image::Type::Sliced && size.y > 0) {
    // Fits the sprite inside the rect and centres it: a 100 x 50 sprite in a 100 x 100 rect
    // becomes 100 x 50, moved up by 25.
    const float aspect = sw / sh;
    const glm::vec2 fitted =
        size.x / size.y > aspect ? glm::vec2(size.y * aspect, size.y) : glm::vec2(size.x, size.x / aspect);
    min += (size - fitted) * 0.5f;
    size = fitted;
  }
  const glm::vec2 local = point - min;
  if (local.x < 0 || local.y < 0 || local.x > size.x || local.y > size.y) return Color(0, 0, 0, 0);
  const bool sliced = image.type == Image::Type::Sliced && sprite->border != glm::vec4(0);
  float px = 0, pyFromBottom = 0;
  if (sliced) {
    // At 100 pixels per unit a border pixel takes one canvas unit, at 200 half of one. The floor
    // prevents a division by zero.
    const float unitsPerPixel = 100.0f / std::max(sprite->pixelsPerUnit, 1e-3f);
    px = SlicedPixel(local.x, size.x, sw, sprite->border.x, sprite->border.z, unitsPerPixel);
    pyFromBottom = SlicedPixel(local.y, size.y, sh, sprite->border.y, sprite->border.w, unitsPerPixel);
  } else {
    px = size.x > 0 ? local.x / size.x * sw : 0;
    pyFromBottom = size.y > 0 ? local.y / size.y * sh : 0;
  }
  const int x = std::clamp(static_cast<int>(sprite->rect.x + px), 0, texture->width - 1);
  // Texture rows count downwards while canvas y counts up, so the height is subtracted from the
  // sprite's lower edge in the texture.
  const int y = std::clamp(static_cast<int>(sprite->rect.y + sh - pyFromBottom), 0, texture->height - 1);
  const uint8_t* pixel = &texture->pixels[(static_cast<size_t>(y) * texture->width + x) * 4];
  return Color(pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f);
}

std::vector<Color> UiBackdrop::Behind(size_t index, glm::vec2 point) const {
  // An opaque layer merges the two starting colours into one, while half-transparent black leaves
  // two, black and mid grey.
  std::vector<Color> colours = {Color::Black(), Color::White()};
  // Lower indices are drawn earlier, ancestors included. Passing kNone takes in every node.
  for (size_t j = 0; j < index && j < nodes.size(); ++j) {
    const Node& node = nodes[j];
    if (!node.rect.Contains(point)) continue;
    const GameObject& object = *node.object;
    std::vector<Color> next;
    if (object.GetComponent<RawImage>()) {
      // A picture made at run time (a video): anything may show there.
      next = {Color::Black(), Color::White()};
    } else if (const auto* image = object.GetComponent<Image>()) {
      const Color painted = Paint(*image, j, point);
      if (painted.a <= 0) continue;
      for (const Color& tint : TintsOf(j)) {
        Color layer = tint * painted;
        layer.a *= node.alpha;
        for (const Color& below : colours) AddOnce(next, Over(layer, below));
      }
      // Without a tint there are no variants; going on here keeps the colours below, which the
      // move at the end would replace with an empty set.
      if (next.empty()) continue;
    } else {
      continue;
    }
    const Image* image = object.GetComponent<Image>();
    const bool filled = image && image->type == Image::Type::Filled;
    const bool enabled = object.GetComponent<Graphic>()->IsEnabled();
    // A layer that is there only at times leaves what lay below it among the backdrops.
    if (SometimesUnder(j, index) || filled || !enabled)
      for (const Color& below : colours) AddOnce(next, below);
    colours = std::move(next);
  }
  return colours;
}

Rect UiBackdrop::Shown(size_t index) const {
  const Node& node = nodes[index];
  const auto* image = node.object->GetComponent<Image>();
  if (!image) return node.rect;
  const Sprite* sprite = image->sprite.get();
  if (!sprite || !sprite->texture || image->type == Image::Type::Sliced) return node.rect;
  // Sample the image on a grid over its rect and keep the box of the points it paints.
  constexpr int kSteps = 48;
  // The box starts inside out, so the first painted point sets both corners, and a box still
  // inverted afterwards means that no point was painted.
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (int j = 0; j <= kSteps; ++j)
    for (int i = 0; i <= kSteps; ++i) {
      // The box is exact only to a grid step: 2 units for a rect 96 wide.
      const glm::vec2 point = node.rect.Min() + node.rect.Size() * glm::vec2(i, j) / float(kSteps);
      if (Paint(*image, index, point).a < 0.5f) continue;
      lo = glm::min(lo, point);
      hi = glm::max(hi, point);
    }
  if (hi.x < lo.x) return Rect{node.rect.x, node.rect.y, 0, 0};
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace engine
