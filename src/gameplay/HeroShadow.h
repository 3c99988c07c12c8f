// HeroShadow: the ball's soft shadow on the ring below it. It lies on the stack's top surface under the
// hero and shrinks as the ball bounces away from the surface.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Kel {

class HeroShadow : public engine::Component {
  ENGINE_OBJECT(HeroShadow, engine::Component)

 public:
  engine::Handle<engine::Transform> ball;  // what bounces; the shadow follows its height
  float fullHeight = 0.9f;                 // the ball's height at which the shadow is smallest
  float smallest = 0.55f;                  // its scale then

  void LateUpdate() override;
};

}  // namespace Kel
