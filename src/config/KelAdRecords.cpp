/*
 * Maps the fields of the two advert records to their JSON keys, so that configuration data
 * containing them can be read and written by reflection.
 */
#include <nlohmann/json.hpp>

#include "config/KelAdRecords.h"

#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(KelAdZone, "KelAd.Zone") {
  type.Field("zoneIran", &KelAdZone::zoneIran)
      .Field("zoneGoogle", &KelAdZone::zoneGoogle)
      .Field("zoneAdMob", &KelAdZone::zoneAdMob);
}

ENGINE_DEFINE_TYPE(KelAdPlace, "KelAd.AdPlace") {
  type.Field("type", &KelAdPlace::type)
      .Field("name", &KelAdPlace::name)
      .Field("reward", &KelAdPlace::reward)
      .Field("active", &KelAdPlace::active);
}

}  // namespace Kel
