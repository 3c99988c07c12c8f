// JsonValues: the numbers and vectors of the art's JSON files, written in their shortest exact form.
#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "platform/reflect/Fields.h"

namespace heroart {

inline nlohmann::ordered_json Num(float value) {
  return engine::FloatToJson(value);
}

inline nlohmann::ordered_json Vec3(float x, float y, float z) {
  return nlohmann::ordered_json::array({Num(x), Num(y), Num(z)});
}

inline nlohmann::ordered_json Vec3(const glm::vec3& v) {
  return Vec3(v.x, v.y, v.z);
}

}  // namespace heroart
