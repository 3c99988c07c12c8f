/*
 * Adds one to the attempt's key total when the component awakes.
 */
#include "gameplay/KeyBase.h"

#include "gameplay/PlayModel.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(KeyBase, "KeyBase") {}

void KeyBase::Awake() {
  PlayModel::stats.totalKeys += 1;
}

}  // namespace Kel
