// ResourceJson: pieces of the resource JSON the content tools write: numbers and vectors in their
// shortest exact form, colours as "#RRGGBB", a mesh's renderer components, and the file itself.
#pragma once

#include <string>

#include <fmt/format.h>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "GeneratedFiles.h"
#include "platform/reflect/Fields.h"

namespace tools {

inline nlohmann::ordered_json Num(float value) {
  return engine::FloatToJson(value);
}

inline nlohmann::ordered_json Vec3(float x, float y, float z) {
  return nlohmann::ordered_json::array({Num(x), Num(y), Num(z)});
}

inline nlohmann::ordered_json Vec3(const glm::vec3& v) {
  return Vec3(v.x, v.y, v.z);
}

inline std::string Hex(unsigned rgb) {
  return fmt::format("#{:06X}", rgb);
}

// The resource `path` (without ".json") holding `json`.
inline GeneratedFile JsonFile(const std::string& path, const nlohmann::ordered_json& json) {
  return {path + ".json", json.dump(1) + "\n"};
}

// The components that show `mesh` in `material` (both resource paths).
inline nlohmann::ordered_json MeshRenderer(const std::string& mesh, const std::string& material) {
  return nlohmann::ordered_json::array({{{"$type", "MeshFilter"}, {"mesh", "@" + mesh}},
                                        {{"$type", "MeshRenderer"}, {"material", "@" + material}}});
}

}  // namespace tools
