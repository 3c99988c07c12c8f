// UiButtonSound: gives the button on its object the click sound, or the switch (a toggle) when the object
// holds one in place of a button. Without either it removes itself.
#pragma once

#include "frame/Base.h"

namespace Kel {

class UiButtonSound : public Brimel::Base {
  ENGINE_OBJECT(UiButtonSound, Brimel::Base)

 public:
  void Start() override;
  // The one handler every such button shares.
  static void PlayClick();
};

}  // namespace Kel
