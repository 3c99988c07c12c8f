/*
 * Turns the object towards `target` once, in Awake; moving either of them later does not aim it
 * again.
 */
#include "showcase/ShowcaseLookAt.h"

#include "platform/core/Transform.h"
#include "platform/reflect/Fields.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(ShowcaseLookAt, "ShowcaseLookAt") {
  type.Field("target", &ShowcaseLookAt::target);
}

void ShowcaseLookAt::Awake() {
  transform->LookAt(target);
}

}  // namespace Brimel
