#include "gameplay/GemBase.h"

#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(GemBase, "GemBase") {}

}  // namespace Kel
