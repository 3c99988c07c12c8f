// PlayerController: the whole screen as one button: Value is true while the primary pointer (a finger
// anywhere, the mouse button on a desktop) is held.
#pragma once

#include "frame/Base.h"

namespace Kel {

class PlayerController : public Brimel::Base {
  ENGINE_OBJECT(PlayerController, Brimel::Base)

 public:
  bool Value() const { return value; }
  void Update() override;

 private:
  bool value = false;
};

}  // namespace Kel
