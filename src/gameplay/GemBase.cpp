/*
 * Adds one to the attempt's gem total when the component awakes.
 */
#include "gameplay/GemBase.h"

#include "gameplay/PlayModel.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(GemBase, "GemBase") {}

void GemBase::Awake() {
  PlayModel::stats.totalGems += 1;
}

}  // namespace Kel
