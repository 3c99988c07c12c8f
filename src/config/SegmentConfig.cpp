/*
 * Registers the fields of a segment and its packs with the reflection layer, which reads and
 * writes them under the names given as strings.
 */
#include "config/SegmentConfig.h"

#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(SegmentConfig::ObstaclePack, "SegmentConfig.ObstaclePack") {
  type.Field("obstacleId", &SegmentConfig::ObstaclePack::obstacleId)
      .Field("obstaclesCount", &SegmentConfig::ObstaclePack::obstaclesCount)
      .Field("extraRotationOffset", &SegmentConfig::ObstaclePack::extraRotationOffset);
}

ENGINE_DEFINE_TYPE(SegmentConfig, "SegmentConfig") {
  type.Field("packs", &SegmentConfig::packs);
}

}  // namespace Kel
