/*
 * Registers a designed level and its segment entries with the reflection, tying each field name to
 * the member that holds its value.
 */
#include "config/LevelConfig.h"

#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(LevelConfig::SegmentId, "LevelConfig.SegmentId") {
  type.Field("difficulty", &LevelConfig::SegmentId::difficulty).Field("id", &LevelConfig::SegmentId::id);
}

ENGINE_DEFINE_TYPE(LevelConfig, "LevelConfig") {
  type.Field("rotationOffset", &LevelConfig::rotationOffset)
      .Field("segments", &LevelConfig::segments)
      .Field("theme", &LevelConfig::theme);
}

}  // namespace Kel
