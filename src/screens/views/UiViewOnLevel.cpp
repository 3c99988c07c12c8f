/*
 * Registers the type under its name with no fields to load.
 */
#include "screens/views/UiViewOnLevel.h"

#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(UiViewOnLevel, "UiViewOnLevel") {}

}  // namespace Kel
