// The JSON side of field codecs, compiled once: scalars, strings, vectors, colours, rotations and
// resource references, plus the few JSON operations the header-only codecs need.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <span>

#include <nlohmann/json.hpp>

#include "platform/reflect/Fields.h"
#include "platform/reflect/NearestName.h"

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
  // The null is a slot for the caller to fill. The returned reference holds only until the next
  // Append, which may move the elements.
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
  // to_chars writes no terminating zero, so the text goes through a string before strtod. Widening
  // 0.8f directly would store 0.800000011920929.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Json(std::strtod(std::string(buffer, result.ptr).c_str(), nullptr));
}

namespace {

// The number's text as it was written, for messages.
std::string Shown(const Json& j) {
  return j.dump();
}

// A real number that fits in `largest` either way; infinities and NaN never do.
std::optional<double> ReadReal(const Json& j, double largest, const char* kind, ReadContext& context) {
  const double value = j.get<double>();  // throws for what is not a number (reported by the caller)
  // 1e39 is finite as a double but above the largest float, about 3.4e38, so it is refused here
  // before ReadFloat narrows it.
  if (!std::isfinite(value) || std::fabs(value) > largest) {
    context.Problem(Shown(j) + " is out of range for a " + kind);
    return std::nullopt;
  }
  return value;
}

std::optional<float> ReadFloat(const Json& j, ReadContext& context) {
  const auto value = ReadReal(j, std::numeric_limits<float>::max(), "float", context);
  if (!value) return std::nullopt;
  return static_cast<float>(*value);
}

template <class I>
void ReadIntegerInto(I& v, const Json& j, ReadContext& context) {
  // A refused number has been reported by then and leaves `v` as it was. An accepted one fits I,
  // so the cast loses nothing.
  if (auto value =
          json::ReadInteger(j, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), context))
    v = static_cast<I>(*value);
}

template <class S>
void ReadScalar(S& v, const Json& j, ReadContext& context) {
  // Picks the reader by component type, so ReadVector serves both float and integer vectors.
  if constexpr (std::is_floating_point_v<S>) {
    if (auto value = ReadFloat(j, context)) v = *value;
  } else {
    ReadIntegerInto(v, j, context);
  }
}

constexpr std::string_view kAxes[4] = {"x", "y", "z", "w"};

// Keys of a small fixed object (a vector, a colour) other than its own, each with the nearest one.
void ReportUnknownKeys(const Json& j, std::span<const std::string_view> known, ReadContext& context) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
    NearestName nearest(it.key());
    for (std::string_view name : known) nearest.Consider(name);
    // The field's location stands in for a record name, which a vector or colour does not have.
    context.UnknownKey(context.location, it.key(), nearest.Best());
  }
}

template <class V, int N>
void ReadVector(V& v, const Json& j, ReadContext& context) {
  if (j.is_array()) {
    // A short array sets only the leading components and a long one has its tail ignored: [1, 2]
    // read into (0, 0, 5) gives (1, 2, 5).
    for (int i = 0; i < N && i < static_cast<int>(j.size()); ++i)
      ReadScalar(v[i], j[static_cast<size_t>(i)], context);
  } else if (j.is_object()) {
    // A missing key leaves its component alone, so {"y": 3} changes only y.
    for (int i = 0; i < N; ++i)
      if (auto it = j.find(kAxes[i]); it != j.end()) ReadScalar(v[i], *it, context);
    // The span stops at the vector's own axes, so "z" in a vec2 is reported as unknown.
    ReportUnknownKeys(j, std::span(kAxes, N), context);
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

namespace json {

std::optional<int64_t> ReadInteger(const Json& j, int64_t min, int64_t max, ReadContext& context) {
  // Booleans count as 1 and 0 and skip the range test. ReadEnum turns them away before calling
  // this.
  if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
  // is_number_integer is also true for unsigned values, so this test must come first: read as
  // int64_t, 2^63 would turn negative. Testing the upper bound alone is enough while `min` is not
  // above zero, as with the lowest value of an integer type.
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() <= static_cast<uint64_t>(max)) return static_cast<int64_t>(j.get<uint64_t>());
  } else if (j.is_number_integer()) {
    const int64_t value = j.get<int64_t>();
    if (value >= min && value <= max) return value;
  } else if (j.is_number_float()) {
    // Whole numbers written with a fraction or an exponent (3.0, 1e3) are fine; the range test is made
    // on the double, before any conversion could overflow.
    const double value = j.get<double>();
    // Infinity and NaN pass over this message and fail the range test below instead.
    if (std::isfinite(value) && value != std::trunc(value)) {
      context.Problem(Shown(j) + " is not a whole number");
      return std::nullopt;
    }
    // The strict test against max + 1 matters for int64_t, whose maximum rounds up to 2^63 as a
    // double: `<=` would let 2^63 through and the cast would overflow. For int32_t the limit is
    // 2147483648, so 2147483647.0 still passes.
    if (value >= static_cast<double>(min) && value < static_cast<double>(max) + 1.0)
      return static_cast<int64_t>(value);
  } else {
    context.Problem("expected a number, not " + std::string(j.type_name()));
    return std::nullopt;
  }
  // Reached from the three numeric branches when their range test fails; the other failures have
  // returned with their own message.
  context.Problem(Shown(j) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")");
  return std::nullopt;
}

std::optional<int64_t> ReadEnum(const Json& j, const EnumNames* names, int64_t min, int64_t max,
                                ReadContext& context) {
  if (j.is_string()) {
    const std::string name = j.get<std::string>();
    if (!names) {
      context.Problem("this enumeration is written as a number, not '" + name + "'");
      return std::nullopt;
    }
    // A declared name gives its enumerator's own value, so no range test is made.
    if (const EnumNames::Entry* entry = names->FindName(name)) return entry->value;
    context.Problem("unknown " + std::string(names->typeName) + " '" + name +
                    "' (nearest: " + std::string(names->NearestName(name)) + ")");
    return std::nullopt;
  }
  // Without this check ReadInteger would accept true as the enumerator numbered 1.
  if (j.is_boolean()) {
    context.Problem("expected a number or a name, not a bool");
    return std::nullopt;
  }
  const std::optional<int64_t> value = ReadInteger(j, min, max, context);
  // Passes on a failure already reported, any number in range when there are no names, or a
  // declared value. With values 0, 1 and 2 declared, 5 fits the range but is refused, and so is a
  // combination of flags that has no entry of its own.
  if (!value || !names || names->FindValue(*value)) return value;
  context.Problem(std::to_string(*value) + " is not a " + std::string(names->typeName) + " (" +
                  names->Describe() + ")");
  return std::nullopt;
}

}  // namespace json

void Codec<bool>::Read(bool& v, const Json& j, ReadContext&) {
  // Any non-zero number is true, even 0.5. What is neither a number nor a bool makes get<bool>
  // throw.
  v = j.is_number() ? j.get<double>() != 0 : j.get<bool>();
}
void Codec<bool>::Write(const bool& v, Json& j, WriteContext&) {
  j = v;
}

void Codec<int32_t>::Read(int32_t& v, const Json& j, ReadContext& context) {
  ReadIntegerInto(v, j, context);
}
void Codec<int32_t>::Write(const int32_t& v, Json& j, WriteContext&) {
  j = v;
}
void Codec<int64_t>::Read(int64_t& v, const Json& j, ReadContext& context) {
  ReadIntegerInto(v, j, context);
}
void Codec<int64_t>::Write(const int64_t& v, Json& j, WriteContext&) {
  j = v;
}
void Codec<uint32_t>::Read(uint32_t& v, const Json& j, ReadContext& context) {
  // A negative number is reported as out of range, not wrapped: -1 does not become 4294967295.
  ReadIntegerInto(v, j, context);
}
void Codec<uint32_t>::Write(const uint32_t& v, Json& j, WriteContext&) {
  j = v;
}

void Codec<float>::Read(float& v, const Json& j, ReadContext& context) {
  if (auto value = ReadFloat(j, context)) v = *value;
}
void Codec<float>::Write(const float& v, Json& j, WriteContext&) {
  j = FloatToJson(v);
}
void Codec<double>::Read(double& v, const Json& j, ReadContext& context) {
  // No finite double exceeds this limit, so only infinity and NaN are refused.
  if (auto value = ReadReal(j, std::numeric_limits<double>::max(), "double", context)) v = *value;
}
void Codec<double>::Write(const double& v, Json& j, WriteContext&) {
  j = v;
}

void Codec<std::string>::Read(std::string& v, const Json& j, ReadContext&) {
  // Anything but a string throws here; it is not reported through the context.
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
  // The angles start at zero, not from `q`, so {"y": 90} means a turn about y alone, whatever the
  // rotation was before.
  glm::vec3 euler(0);
  ReadVector<glm::vec3, 3>(euler, j, context);
  q = glm::quat(glm::radians(euler));
}
void Codec<glm::quat>::Write(const glm::quat& q, Json& j, WriteContext&) {
  // Several angle triples describe one rotation, so the angles written may differ from those once
  // read, though they give the same rotation up to rounding.
  WriteVector<glm::vec3, 3>(glm::degrees(glm::eulerAngles(q)), j);
}

void Codec<Color>::Read(Color& c, const Json& j, ReadContext& context) {
  if (j.is_string()) {  // "#RRGGBB" or "#RRGGBBAA", handy in hand-written templates
    const std::string s = j.get<std::string>();
    // The # is optional. `digits` is a view into `s`, so `s` must stay alive and unchanged while
    // it is used.
    const std::string_view digits = std::string_view(s).substr(s.starts_with("#") ? 1 : 0);
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars succeeds even when it stops early, so `end` has to be checked too: "12345g" has
    // six characters but parses only five. The length test also keeps the value within 32 bits.
    if ((digits.size() != 6 && digits.size() != 8) || error != std::errc() ||
        end != digits.data() + digits.size()) {
      context.Problem("'" + s + "' is not a colour (#RRGGBB or #RRGGBBAA)");
    } else if (digits.size() == 8) {
      // Alpha is the lowest byte: "#11223380" gives the colour 0x112233 and an alpha of 128 / 255,
      // about 0.5.
      c = Color::Hex(value >> 8, (value & 0xff) / 255.0f);
    } else {
      c = Color::Hex(value);
    }
  } else if (j.is_array()) {
    // The pointers let the loop reach the channels by index. An array of three numbers leaves
    // alpha as it was.
    float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
    for (size_t i = 0; i < 4 && i < j.size(); ++i) ReadScalar(*channels[i], j[i], context);
  } else if (j.is_object()) {
    static constexpr std::string_view kChannels[] = {"r", "g", "b", "a"};
    float* channels[4] = {&c.r, &c.g, &c.b, &c.a};
    // As with vectors, a missing key keeps its channel: {"a": 0.5} changes only the alpha.
    for (int i = 0; i < 4; ++i)
      if (auto it = j.find(kChannels[i]); it != j.end()) ReadScalar(*channels[i], *it, context);
    ReportUnknownKeys(j, kChannels, context);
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
  // Null and the empty string both mean no resource and are not reported as problems; other values
  // that are not strings throw below.
  if (j.is_null()) return nullptr;
  std::string text = j.get<std::string>();
  if (text.empty()) return nullptr;
  // The @ is optional: "@Folder/Name" and "Folder/Name" ask for the same path.
  if (text.front() == '@') text.erase(0, 1);
  return context.LoadResource(text);
}

void WriteResourceReference(const Resource* resource, Json& j) {
  const std::string path = ResourcePathOf(resource);
  // An empty path becomes null, which ReadResourceReference reads back as no resource. Otherwise
  // the @ that it strips is put back.
  j = path.empty() ? Json(nullptr) : Json("@" + path);
}

}  // namespace engine
