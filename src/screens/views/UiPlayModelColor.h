// UiPlayModelColor: paints its object's image or label, and their shadows and outlines, in the level's
// UI colour when the screen appears, then removes itself.
#pragma once

#include "frame/Base.h"

namespace Kel {

class UiPlayModelColor : public Brimel::Base {
  ENGINE_OBJECT(UiPlayModelColor, Brimel::Base)

 public:
  bool applyEffects = true;
  void Start() override;
};

}  // namespace Kel
