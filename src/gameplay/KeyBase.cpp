#include "gameplay/KeyBase.h"

#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(KeyBase, "KeyBase") {}

}  // namespace Kel
