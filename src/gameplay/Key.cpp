#include "gameplay/Key.h"

#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Key, "Key") {}

}  // namespace Kel
