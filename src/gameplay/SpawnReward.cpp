#include "gameplay/SpawnReward.h"

#include "devtools/SimpleAnimation.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(SpawnReward, "SpawnReward") {
  type.Field("chest", &SpawnReward::chest);
}

}  // namespace Kel
