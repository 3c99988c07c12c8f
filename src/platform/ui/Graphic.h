// Graphic: the base of everything the UI draws (images, text labels). It has a colour, takes part in
// pointer ray casts when `raycastTarget` is set, and carries a tint that selectables fade between their
// normal, pressed and disabled colours. The renderer draws `DrawColor()` times the canvas-group alpha.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

class Canvas;

class Graphic : public Component {
  ENGINE_OBJECT(Graphic, Component)

 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Set at run time by selectables and toggles; not saved.
  Color tint = Color::White();

  Color DrawColor() const { return color * tint; }
  // The enclosing canvas (the nearest one above or on this object), or nullptr.
  Canvas* GetCanvas() const;
  // Whether a screen point (pixels, origin bottom-left) hits this graphic's rect.
  virtual bool Raycast(const glm::vec2& screenPoint) const;
};

}  // namespace engine
