/*
 * Adds one to the attempt's key total when the component starts.
 */
#include "gameplay/Key.h"

#include "gameplay/PlayModel.h"
#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(Key, "Key") {}

void Key::Start() {
  PlayModel::stats.totalKeys += 1;
}

}  // namespace Kel
