// Image: a sprite (or a plain colour when it has none) drawn in its rect: stretched (simple), with its
// nine-slice borders kept (sliced), or filled to `fillAmount` along an axis or around a clock face
// (filled: progress bars, countdown rings).
#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "platform/reflect/EnumNames.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  ENGINE_OBJECT(Image, Graphic)

 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  ENGINE_NESTED_ENUM_NAMES(Type, Simple, Sliced, Tiled, Filled)
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  ENGINE_NESTED_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  // Where a fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial180 and Radial360
  // 0 bottom, 1 right, 2 top, 3 left; Radial90 the corner 0 bottom-left, 1 top-left, 2 top-right,
  // 3 bottom-right.
  int fillOrigin = 0;
  float fillAmount = 1;  // 0..1
  bool fillClockwise = true;
  bool fillCenter = true;  // sliced: draw the middle cell
  bool preserveAspect = false;

  // Sets the fill fraction, clamped to 0..1 (NaN becomes 0).
  void SetFillAmount(float value);
  // The sprite's size in reference units (100 pixels per unit make one unit per pixel), or 0x0.
  glm::vec2 NativeSize() const;
  void SetNativeSize();
};

}  // namespace engine
