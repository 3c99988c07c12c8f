// UiBackdrop: a UI template laid out on the reference canvas without a window, for checks that read the
// template itself. It gives every object's rect, the canvas groups' alpha over it and the order in which
// the graphics are drawn, and the colours that may lie behind a point where an object is drawn: every
// image drawn before it there (its sprite's pixel times its tint), composited in order over black and
// over white, since what lies under a screen is not known. Objects hidden in the template, filled images
// and graphics coloured at run time may or may not be there, so each adds its variants.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/core/RectTransform.h"

namespace engine {

class GameObject;
class Image;

// The contrast ratio of two opaque colours, from 1 (the same luminance) to 21 (black on white).
float ContrastRatio(const Color& a, const Color& b);
// `top` over `base` (whose alpha is ignored: it is taken as opaque).
Color Over(const Color& top, const Color& base);

class UiBackdrop {
 public:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  struct Node {
    const GameObject* object = nullptr;
    size_t parent = kNone;
    Rect rect;               // canvas units, y up, the canvas's bottom-left at the origin
    float alpha = 1;         // the canvas groups' alpha at and above it
    bool sometimes = false;  // it or an object above it is inactive in the template
  };
  // The colours a graphic can take at run time, for graphics coloured by code; empty: its own colour.
  using Tints = std::function<std::vector<Color>(const GameObject&)>;

  UiBackdrop(const GameObject& root, glm::vec2 canvas, Tints tints = {});

  // Every object of the template, in the order they are drawn (a parent before its children).
  const std::vector<Node>& Nodes() const { return nodes; }
  // Whether node `inner` is `outer` or lies below it.
  bool Within(size_t inner, size_t outer) const;
  // Whether node `layer` may be missing while node `index` shows: an object above it is inactive in the
  // template and is not above `index` too.
  bool SometimesUnder(size_t layer, size_t index) const;
  // The colours node `index`'s graphic may take (its tint, or the run-time ones).
  std::vector<Color> TintsOf(size_t index) const;
  // The opaque colours that may lie behind `point` where node `index` is drawn.
  std::vector<Color> Behind(size_t index, glm::vec2 point) const;
  // The part of node `index`'s image that shows (its sprite's pixels at least half opaque), in canvas
  // units; an empty rect when it shows nothing.
  Rect Shown(size_t index) const;

 private:
  void Lay(const GameObject& object, size_t parent, const Rect& parentRect, float alpha, bool sometimes);
  // The colour `image` paints at `point` of node `index` (alpha 0 where it paints nothing).
  Color Paint(const Image& image, size_t index, glm::vec2 point) const;

  std::vector<Node> nodes;
  Tints tints;
};

}  // namespace engine
