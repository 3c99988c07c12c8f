/*
 * Turns the object each frame by its rate times the frame's duration: 90 degrees per second over
 * 0.02 s gives 1.8.
 */
#include "gameplay/AutoRotate.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(AutoRotate, "AutoRotate") {
  type.Field("rotation", &AutoRotate::rotation);
}

void AutoRotate::Update() {
  transform->Rotate(rotation * engine::Time::DeltaTime());
}

}  // namespace Kel
