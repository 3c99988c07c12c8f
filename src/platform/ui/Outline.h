// Outline: a shadow drawn four times, at the four diagonal offsets, so the graphic gets an even border.
#pragma once

#include "platform/ui/Shadow.h"

namespace engine {

class Outline : public Shadow {
  ENGINE_OBJECT(Outline, Shadow)

 public:
  int CopyCount() const override { return 4; }
  glm::vec2 CopyOffset(int index) const override;
};

}  // namespace engine
