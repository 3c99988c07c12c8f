/*
 * Supplies the colour and offsets for the copies drawn behind a graphic, for the single shadow and
 * the four-copy outline alike.
 */
#include "platform/ui/Shadow.h"

#include "platform/reflect/Fields.h"
#include "platform/ui/Outline.h"

namespace engine {

ENGINE_DEFINE_TYPE(Shadow, "Shadow") {
  type.Field("effectColor", &Shadow::effectColor);
  type.Field("effectDistance", &Shadow::effectDistance);
  type.Field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

ENGINE_DEFINE_TYPE(Outline, "Outline") {}

Color Shadow::CopyColor(float graphicAlpha) const {
  Color c = effectColor;
  // A half-transparent graphic with effect alpha 0.5 gets copies at 0.25.
  if (useGraphicAlpha) c.a *= graphicAlpha;
  return c;
}

glm::vec2 Outline::CopyOffset(int index) const {
  const glm::vec2 d = effectDistance;
  switch (index) {
    case 0:
      return {d.x, d.y};
    case 1:
      return {d.x, -d.y};
    case 2:
      return {-d.x, d.y};
    // Index 3, the last of the four sign combinations.
    default:
      return {-d.x, -d.y};
  }
}

}  // namespace engine
