// The JSON side of field codecs, compiled once: scalars, strings, vectors, colours, rotations and
// resource references, plus the few JSON operations the header-only codecs need.
#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/reflect/Fields.h"

namespace engine {

namespace json {
bool IsNull(const Json& j) {
  return j.is_null();
}
bool IsArray(const Json& j) {
  return j.is_array();
}
bool IsObject(const Json& j) {
  return j.is_object();
}
size_t Size(const Json& j) {
  return j.size();
}
const Json& At(const Json& j, size_t index) {
  return j[index];
}
void MakeArray(Json& j) {
  j = Json::array();
}
void MakeNull(Json& j) {
  j = nullptr;
}
Json& Append(Json& array) {
  array.push_back(nullptr);
  return array.back();
}
std::string GetString(const Json& j) {
  return j.get<std::string>();
}
void SetString(Json& j, const std::string& text) {
  j = text;
}
}  // namespace json

Json FloatToJson(float value) {
  // The shortest text that reads back as the same float, so 0.8f is written as 0.8.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Json(std::strtod(std::string(buffer, result.ptr).c_str(), nullptr));
}

namespace {

template <class I>
void ReadInteger(I& v, const Json& j) {
  if (j.is_boolean()) {
    v = j.get<bool>() ? 1 : 0;
  } else if (j.is_number_float()) {
    v = static_cast<I>(j.get<double>());
  } else {
    v = j.get<I>();
  }
}

constexpr const char* kAxes[4] = {"x", "y", "z", "w"};

template <class V, int N>
void ReadVector(V& v, const Json& j, ReadContext& context) {
  using Scalar = typename V::value_type;
  if (j.is_array()) {
    for (int i = 0; i < N && i < static_cast<int>(j.size()); ++i)
      v[i] = j[static_cast<size_t>(i)].get<Scalar>();
  } else if (j.is_object()) {
    for (int i = 0; i < N; ++i)
      if (auto it = j.find(kAxes[i]); it != j.end()) v[i] = it->template get<Scalar>();
  } else {
    context.Problem("expected a vector");
  }
}

template <class V, int N>
void WriteVector(const V& v, Json& j) {
  j = Json::object();
  for (int i = 0; i < N; ++i) {
    if constexpr (std::is_floating_point_v<typename V::value_type>) {
      j[kAxes[i]] = FloatToJson(v[i]);
    } else {
      j[kAxes[i]] = v[i];
    }
  }
}

}  // namespace

void Codec<bool>::Read(bool& v, const Json& j, ReadContext&) {
  v = j.is_number() ? j.get<double>() != 0 : j.get<bool>();
}
void Codec<bool>::Write(const bool& v, Json& j, WriteContext&) {
  j = v;
}

void Codec<int32_t>::Read(int32_t& v, const Json& j, ReadContext&) {
  ReadInteger(v, j);
}
void Codec<int32_t>::Write(const int32_t& v, Json& j, WriteContext&) {
  j = v;
}
void Codec<int64_t>::Read(int64_t& v, const Json& j, ReadContext&) {
  ReadInteger(v, j);
}
void Codec<int64_t>::Write(const int64_t& v, Json& j, WriteContext&) {
  j = v;
}
void Codec<uint32_t>::Read(uint32_t& v, const Json& j, ReadContext&) {
  ReadInteger(v, j);
}
void Codec<uint32_t>::Write(const uint32_t& v, Json& j, WriteContext&) {
  j = v;
}

void Codec<float>::Read(float& v, const Json& j, ReadContext&) {
  v = static_cast<float>(j.get<double>());
}
void Codec<float>::Write(const float& v, Json& j, WriteContext&) {
  j = FloatToJson(v);
}
void Codec<double>::Read(double& v, const Json& j, ReadContext&) {
  v = j.get<double>();
}
void Codec<double>::Write(const double& v, Json& j, WriteContext&) {
  j = v;
}

void Codec<std::string>::Read(std::string& v, const Json& j, ReadContext&) {
  v = j.get<std::string>();
}
void Codec<std::string>::Write(const std::string& v, Json& j, WriteContext&) {
  j = v;
}

void Codec<glm::vec2>::Read(glm::vec2& v, const Json& j, ReadContext& c) {
  ReadVector<glm::vec2, 2>(v, j, c);
}
void Codec<glm::vec2>::Write(const glm::vec2& v, Json& j, WriteContext&) {
  WriteVector<glm::vec2, 2>(v, j);
}
void Codec<glm::vec3>::Read(glm::vec3& v, const Json& j, ReadContext& c) {
  ReadVector<glm::vec3, 3>(v, j, c);
}
void Codec<glm::vec3>::Write(const glm::vec3& v, Json& j, WriteContext&) {
  WriteVector<glm::vec3, 3>(v, j);
}
void Codec<glm::vec4>::Read(glm::vec4& v, const Json& j, ReadContext& c) {
  ReadVector<glm::vec4, 4>(v, j, c);
}
void Codec<glm::vec4>::Write(const glm::vec4& v, Json& j, WriteContext&) {
  WriteVector<glm::vec4, 4>(v, j);
}
void Codec<glm::ivec2>::Read(glm::ivec2& v, const Json& j, ReadContext& c) {
  ReadVector<glm::ivec2, 2>(v, j, c);
}
void Codec<glm::ivec2>::Write(const glm::ivec2& v, Json& j, WriteContext&) {
  WriteVector<glm::ivec2, 2>(v, j);
}
void Codec<glm::ivec3>::Read(glm::ivec3& v, const Json& j, ReadContext& c) {
  ReadVector<glm::ivec3, 3>(v, j, c);
}
void Codec<glm::ivec3>::Write(const glm::ivec3& v, Json& j, WriteContext&) {
  WriteVector<glm::ivec3, 3>(v, j);
}

// Rotations are written as Euler angles in degrees.
void Codec<glm::quat>::Read(glm::quat& q, const Json& j, ReadContext& context) {
  glm::vec3 euler(0);
  ReadVector<glm::vec3, 3>(euler, j, context);
  q = glm::quat(glm::radians(euler));
}
void Codec<glm::quat>::Write(const glm::quat& q, Json& j, WriteContext&) {
  WriteVector<glm::vec3, 3>(glm::degrees(glm::eulerAngles(q)), j);
}

void Codec<Color>::Read(Color& c, const Json& j, ReadContext& context) {
  if (j.is_string()) {  // "#RRGGBB" or "#RRGGBBAA", handy in hand-written templates
    const std::string s = j.get<std::string>();
    const unsigned long value = std::strtoul(s.c_str() + (s.starts_with("#") ? 1 : 0), nullptr, 16);
    if (s.size() >= 9) {
      c = Color::Hex(static_cast<unsigned>(value >> 8), (value & 0xff) / 255.0f);
    } else {
      c = Color::Hex(static_cast<unsigned>(value));
    }
  } else if (j.is_array()) {
    float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
    for (size_t i = 0; i < 4 && i < j.size(); ++i) *channels[i] = j[i].get<float>();
  } else if (j.is_object()) {
    if (auto it = j.find("r"); it != j.end()) c.r = it->get<float>();
    if (auto it = j.find("g"); it != j.end()) c.g = it->get<float>();
    if (auto it = j.find("b"); it != j.end()) c.b = it->get<float>();
    if (auto it = j.find("a"); it != j.end()) c.a = it->get<float>();
  } else {
    context.Problem("expected a colour");
  }
}
void Codec<Color>::Write(const Color& c, Json& j, WriteContext&) {
  j = Json::object();
  j["r"] = FloatToJson(c.r);
  j["g"] = FloatToJson(c.g);
  j["b"] = FloatToJson(c.b);
  j["a"] = FloatToJson(c.a);
}

std::shared_ptr<Resource> ReadResourceReference(const Json& j, ReadContext& context) {
  if (j.is_null()) return nullptr;
  std::string text = j.get<std::string>();
  if (text.empty()) return nullptr;
  if (text.front() == '@') text.erase(0, 1);
  return context.LoadResource(text);
}

void WriteResourceReference(const Resource* resource, Json& j) {
  const std::string path = ResourcePathOf(resource);
  j = path.empty() ? Json(nullptr) : Json("@" + path);
}

}  // namespace engine
