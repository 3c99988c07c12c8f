// Shadow: draws the graphic once more behind itself, offset by `effectDistance` in `effectColor` (its
// alpha times the graphic's when `useGraphicAlpha`). The renderer applies it when it draws the graphic.
#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {

class Shadow : public Component {
  ENGINE_OBJECT(Shadow, Component)

 public:
  Color effectColor = Color(0, 0, 0, 0.5f);
  glm::vec2 effectDistance{1, -1};  // reference units
  bool useGraphicAlpha = true;

  // The offsets at which the renderer draws copies, behind the graphic; `count` tells how many.
  virtual int CopyCount() const { return 1; }
  virtual glm::vec2 CopyOffset(int) const { return effectDistance; }
  Color CopyColor(float graphicAlpha) const;
};

}  // namespace engine
