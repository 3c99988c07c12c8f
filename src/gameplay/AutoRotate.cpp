#include "gameplay/AutoRotate.h"

#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(AutoRotate, "AutoRotate") {
  type.Field("rotation", &AutoRotate::rotation);
}

}  // namespace Kel
