#include "gameplay/SpawnGem.h"

#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(SpawnGem, "SpawnGem") {}

}  // namespace Kel
