#include "gameplay/Gem.h"

#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Gem, "Gem") {}

}  // namespace Kel
