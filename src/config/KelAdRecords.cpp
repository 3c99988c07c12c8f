#include <nlohmann/json.hpp>

#include "config/KelAdRecords.h"

#include "platform/reflect/Fields.h"

namespace engine {

// A list of flags, as JSON booleans (std::vector<bool> hands out proxies, not bool references).
template <>
struct Codec<std::vector<bool>> : PlainCopy<std::vector<bool>> {
  static void Read(std::vector<bool>& v, const Json& j, ReadContext& context) {
    if (!j.is_array()) {
      context.Problem("expected a list");
      return;
    }
    std::vector<bool> read(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      bool flag = false;
      Codec<bool>::Read(flag, j[i], context);
      read[i] = flag;
    }
    v = std::move(read);
  }
  static void Write(const std::vector<bool>& v, Json& j, WriteContext&) {
    j = Json::array();
    for (bool flag : v) j.push_back(flag);
  }
  static std::string Describe() { return "list<bool>"; }
};

}  // namespace engine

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
