#include "screens/main/State_Main.h"

#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(State_Main, "State_Main") {}

}  // namespace Kel
