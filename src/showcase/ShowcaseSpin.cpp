/*
 * Scales the rate by the frame's delta time, so the turn per second does not depend on the frame
 * rate.
 */
#include "showcase/ShowcaseSpin.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(ShowcaseSpin, "ShowcaseSpin") {
  type.Field("degreesPerSecond", &ShowcaseSpin::degreesPerSecond);
}

void ShowcaseSpin::Update() {
  transform->Rotate(degreesPerSecond * engine::Time::DeltaTime());
}

}  // namespace Brimel
