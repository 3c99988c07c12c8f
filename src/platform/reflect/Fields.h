// Field declarations and the codecs behind them: how each field type is read from JSON, written to
// JSON and copied into a clone. Include this only in .cpp files that define types (it pulls in JSON).
//
// JSON shapes: numbers and bools as themselves, enumerations as their int values, 2/3/4-vectors as
// {"x","y"[,"z"[,"w"]]} (arrays are accepted too), colours as {"r","g","b","a"}, rotations as Euler
// degrees {"x","y","z"}, lists as arrays, records as nested objects, object references as
// "#Path/To/Child[:Component]" inside a template, resources as "@Folder/Name".
#pragma once

#include <charconv>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/assets/Resource.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

// ---- Contexts ------------------------------------------------------------------------------------

// What a reader needs beyond the JSON: resources for "@" references, the template for "#" references
// (resolved after the whole tree exists), and a place to report problems.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  virtual std::shared_ptr<Resource> LoadResource(std::string_view path);

  using AssignReference = void (*)(void* slot, GameObject* target, std::string_view component);
  struct PendingReference {
    void* slot;
    std::string path;
    std::string component;
    AssignReference assign;
    std::string location;
  };
  void AddReference(void* slot, std::string_view reference, AssignReference assign);

  void Problem(std::string message);
  bool HasProblems() const { return !problems.empty(); }

  std::vector<PendingReference> pending;
  std::vector<std::string> problems;
  std::string location;  // the field being read, for messages
};

class WriteContext {
 public:
  virtual ~WriteContext() = default;
  // "#Path[:Type]" of an object inside the tree being written, or "" when it lies outside it.
  std::string ReferenceTo(const Object* target) const;
  GameObject* root = nullptr;
};

// Maps objects of a template to their clones while a tree is copied.
class CloneContext {
 public:
  CloneContext();
  void Bind(Object* source, Object* clone) {
    source->cloneEpoch = epoch;
    source->cloneTarget = clone;
  }
  Object* Map(Object* source) const {
    return (source && source->cloneEpoch == epoch) ? source->cloneTarget : source;
  }

 private:
  uint32_t epoch;
};

// ---- Floats --------------------------------------------------------------------------------------

// Floats go through their shortest round-trip text so 0.8f is written as 0.8, not 0.800000011920929.
inline Json FloatToJson(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Json(std::strtod(std::string(buffer, result.ptr).c_str(), nullptr));
}

// ---- Codecs --------------------------------------------------------------------------------------

template <class M, class Enable = void>
struct Codec;

template <class M>
struct PlainCopy {
  static void Copy(M& destination, const M& source, CloneContext&) { destination = source; }
  static constexpr bool kReference = false;
};

template <>
struct Codec<bool> : PlainCopy<bool> {
  static void Read(bool& v, const Json& j, ReadContext&) {
    v = j.is_number() ? j.get<double>() != 0 : j.get<bool>();
  }
  static void Write(const bool& v, Json& j, WriteContext&) { j = v; }
  static std::string Describe() { return "bool"; }
};

template <class M>
struct Codec<M, std::enable_if_t<std::is_integral_v<M> && !std::is_same_v<M, bool>>> : PlainCopy<M> {
  static void Read(M& v, const Json& j, ReadContext&) {
    if (j.is_boolean()) {
      v = j.get<bool>() ? 1 : 0;
    } else if (j.is_number_float()) {
      v = static_cast<M>(j.get<double>());
    } else {
      v = j.get<M>();
    }
  }
  static void Write(const M& v, Json& j, WriteContext&) { j = v; }
  static std::string Describe() { return std::is_signed_v<M> ? (sizeof(M) > 4 ? "long" : "int") : "uint"; }
};

template <class M>
struct Codec<M, std::enable_if_t<std::is_floating_point_v<M>>> : PlainCopy<M> {
  static void Read(M& v, const Json& j, ReadContext&) { v = static_cast<M>(j.get<double>()); }
  static void Write(const M& v, Json& j, WriteContext&) {
    if constexpr (std::is_same_v<M, float>) {
      j = FloatToJson(v);
    } else {
      j = v;
    }
  }
  static std::string Describe() { return sizeof(M) > 4 ? "double" : "float"; }
};

template <class M>
struct Codec<M, std::enable_if_t<std::is_enum_v<M>>> : PlainCopy<M> {
  static void Read(M& v, const Json& j, ReadContext&) {
    v = static_cast<M>(j.get<std::underlying_type_t<M>>());
  }
  static void Write(const M& v, Json& j, WriteContext&) { j = static_cast<std::underlying_type_t<M>>(v); }
  static std::string Describe() { return "enum"; }
};

template <>
struct Codec<std::string> : PlainCopy<std::string> {
  static void Read(std::string& v, const Json& j, ReadContext&) { v = j.get<std::string>(); }
  static void Write(const std::string& v, Json& j, WriteContext&) { j = v; }
  static std::string Describe() { return "string"; }
};

// Vectors: {"x","y",...} objects, or arrays.
template <class V, int N>
struct VectorCodec : PlainCopy<V> {
  static constexpr const char* kNames[4] = {"x", "y", "z", "w"};
  using Scalar = typename V::value_type;
  static void Read(V& v, const Json& j, ReadContext& context) {
    if (j.is_array()) {
      for (int i = 0; i < N && i < static_cast<int>(j.size()); ++i)
        v[i] = j[static_cast<size_t>(i)].get<Scalar>();
    } else if (j.is_object()) {
      for (int i = 0; i < N; ++i)
        if (auto it = j.find(kNames[i]); it != j.end()) v[i] = it->template get<Scalar>();
    } else {
      context.Problem("expected a vector");
    }
  }
  static void Write(const V& v, Json& j, WriteContext&) {
    j = Json::object();
    for (int i = 0; i < N; ++i) {
      if constexpr (std::is_floating_point_v<Scalar>) {
        j[kNames[i]] = FloatToJson(v[i]);
      } else {
        j[kNames[i]] = v[i];
      }
    }
  }
  static std::string Describe() {
    return std::string(std::is_floating_point_v<Scalar> ? "vec" : "ivec") + char('0' + N);
  }
};

template <>
struct Codec<glm::vec2> : VectorCodec<glm::vec2, 2> {};
template <>
struct Codec<glm::vec3> : VectorCodec<glm::vec3, 3> {};
template <>
struct Codec<glm::vec4> : VectorCodec<glm::vec4, 4> {};
template <>
struct Codec<glm::ivec2> : VectorCodec<glm::ivec2, 2> {};
template <>
struct Codec<glm::ivec3> : VectorCodec<glm::ivec3, 3> {};

// Rotations are written as Euler angles in degrees.
template <>
struct Codec<glm::quat> : PlainCopy<glm::quat> {
  static void Read(glm::quat& q, const Json& j, ReadContext& context) {
    glm::vec3 euler(0);
    Codec<glm::vec3>::Read(euler, j, context);
    q = glm::quat(glm::radians(euler));
  }
  static void Write(const glm::quat& q, Json& j, WriteContext& context) {
    Codec<glm::vec3>::Write(glm::degrees(glm::eulerAngles(q)), j, context);
  }
  static std::string Describe() { return "rotation"; }
};

template <>
struct Codec<Color> : PlainCopy<Color> {
  static void Read(Color& c, const Json& j, ReadContext& context) {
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
  static void Write(const Color& c, Json& j, WriteContext&) {
    j = Json::object();
    j["r"] = FloatToJson(c.r);
    j["g"] = FloatToJson(c.g);
    j["b"] = FloatToJson(c.b);
    j["a"] = FloatToJson(c.a);
  }
  static std::string Describe() { return "color"; }
};

// Lists.
template <class E>
struct Codec<std::vector<E>> {
  static constexpr bool kReference = Codec<E>::kReference;
  static void Read(std::vector<E>& v, const Json& j, ReadContext& context) {
    if (!j.is_array()) {
      context.Problem("expected a list");
      return;
    }
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) Codec<E>::Read(v[i], j[i], context);
  }
  static void Write(const std::vector<E>& v, Json& j, WriteContext& context) {
    j = Json::array();
    for (const E& e : v) {
      Json item;
      Codec<E>::Write(e, item, context);
      j.push_back(std::move(item));
    }
  }
  static void Copy(std::vector<E>& destination, const std::vector<E>& source, CloneContext& context) {
    if constexpr (!Codec<E>::kReference && !HasStaticType<E>::value) {
      destination = source;
    } else {
      destination.resize(source.size());
      for (size_t i = 0; i < source.size(); ++i) Codec<E>::Copy(destination[i], source[i], context);
    }
  }
  static std::string Describe() { return "list<" + Codec<E>::Describe() + ">"; }
};

// Nested records.
template <class M>
struct Codec<M, std::enable_if_t<HasStaticType<M>::value && !std::is_base_of_v<Object, M> &&
                                 !std::is_base_of_v<Resource, M>>> {
  static constexpr bool kReference = false;
  static void Read(M& v, const Json& j, ReadContext& context) {
    if (!j.is_object()) {
      context.Problem("expected an object");
      return;
    }
    M::StaticType().ReadFields(&v, j, context);
  }
  static void Write(const M& v, Json& j, WriteContext& context) {
    j = Json::object();
    M::StaticType().WriteFields(&v, j, context);
  }
  static void Copy(M& destination, const M& source, CloneContext& context) {
    M::StaticType().CopyFields(&destination, &source, context);
  }
  static std::string Describe() { return M::StaticType().name; }
};

// Object references inside a template.
template <class T>
struct Codec<Handle<T>> {
  static constexpr bool kReference = true;
  static void Assign(void* slot, GameObject* target, std::string_view component) {
    auto* handle = static_cast<Handle<T>*>(slot);
    if (!target) return;
    if constexpr (std::is_same_v<T, GameObject>) {
      *handle = Handle<T>(target);
    } else {
      Object* found = nullptr;
      if (!component.empty()) {
        found = target->GetComponent(component);
      } else if constexpr (std::is_base_of_v<Transform, T>) {
        found = target->transform;
      } else {
        found = target->template GetComponent<T>();
      }
      *handle = Handle<T>::FromObject(found);
    }
  }
  static void Read(Handle<T>& v, const Json& j, ReadContext& context) {
    v.Reset();
    if (j.is_null()) return;
    const std::string text = j.get<std::string>();
    if (!text.starts_with("#")) {
      context.Problem("an object reference starts with #");
      return;
    }
    context.AddReference(&v, std::string_view(text).substr(1), &Assign);
  }
  static void Write(const Handle<T>& v, Json& j, WriteContext& context) {
    const std::string reference = context.ReferenceTo(v.Get());
    j = reference.empty() ? Json(nullptr) : Json(reference);
  }
  static void Copy(Handle<T>& destination, const Handle<T>& source, CloneContext& context) {
    destination = Handle<T>(static_cast<T*>(context.Map(source.Get())));
  }
  static std::string Describe() { return "ref"; }
};

// Resource references, shared by every clone.
std::string ResourcePathOf(const Resource* resource);

template <class R>
struct Codec<std::shared_ptr<R>, std::enable_if_t<std::is_base_of_v<Resource, R>>> {
  static constexpr bool kReference = true;
  static void Read(std::shared_ptr<R>& v, const Json& j, ReadContext& context) {
    v.reset();
    if (j.is_null()) return;
    std::string text = j.get<std::string>();
    if (text.empty()) return;
    if (text.starts_with("@")) text.erase(0, 1);
    std::shared_ptr<Resource> loaded = context.LoadResource(text);
    v = std::dynamic_pointer_cast<R>(loaded);
    if (loaded && !v) context.Problem("resource '" + text + "' has the wrong type");
  }
  static void Write(const std::shared_ptr<R>& v, Json& j, WriteContext&) {
    const std::string path = ResourcePathOf(v.get());
    j = path.empty() ? Json(nullptr) : Json("@" + path);
  }
  static void Copy(std::shared_ptr<R>& destination, const std::shared_ptr<R>& source, CloneContext&) {
    destination = source;
  }
  static std::string Describe() { return "resource"; }
};

// ---- Fields --------------------------------------------------------------------------------------

template <class T, class C, class M>
class MemberField final : public FieldBase {
 public:
  MemberField(std::string_view name, M C::*m) : FieldBase(name), member(m) {}
  void Read(void* object, const Json& value, ReadContext& context) const override {
    Codec<M>::Read(Get(object), value, context);
  }
  void Write(const void* object, Json& out, WriteContext& context) const override {
    Codec<M>::Write(Get(const_cast<void*>(object)), out, context);
  }
  void Copy(void* destination, const void* source, CloneContext& context) const override {
    Codec<M>::Copy(Get(destination), Get(const_cast<void*>(source)), context);
  }
  std::string TypeDescription() const override { return Codec<M>::Describe(); }
  bool IsReference() const override { return Codec<M>::kReference; }

 private:
  M& Get(void* object) const { return static_cast<C*>(static_cast<T*>(object))->*member; }
  M C::*member;
};

// A key that is only read, through a setter (derived values such as a rect's offsets).
template <class T, class V>
class SetterField final : public FieldBase {
 public:
  SetterField(std::string_view name, void (T::*s)(const V&)) : FieldBase(name), setter(s) {
    writable = false;
  }
  void Read(void* object, const Json& value, ReadContext& context) const override {
    V v{};
    Codec<V>::Read(v, value, context);
    (static_cast<T*>(object)->*setter)(v);
  }
  void Write(const void*, Json&, WriteContext&) const override {}
  void Copy(void*, const void*, CloneContext&) const override {}
  std::string TypeDescription() const override { return Codec<V>::Describe(); }

 private:
  void (T::*setter)(const V&);
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& typeInfo) : info(typeInfo) {}

  template <class C, class M>
  TypeBuilder& Field(std::string_view name, M C::*member) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    info.fields.push_back(std::make_unique<MemberField<T, C, M>>(name, member));
    return *this;
  }
  // A field the resource linter insists on.
  template <class C, class M>
  TypeBuilder& Required(std::string_view name, M C::*member) {
    Field(name, member);
    info.fields.back()->required = true;
    return *this;
  }
  template <class V>
  TypeBuilder& Setter(std::string_view name, void (T::*setter)(const V&)) {
    info.fields.push_back(std::make_unique<SetterField<T, V>>(name, setter));
    return *this;
  }
  // A named message (SendMessage, animation events) handled by a method.
  TypeBuilder& Message(std::string_view name, void (T::*method)()) {
    info.messages.push_back(
        {std::string(name), [method](Component* c, const std::string&) { (static_cast<T*>(c)->*method)(); }});
    return *this;
  }
  TypeBuilder& Message(std::string_view name, void (T::*method)(const std::string&)) {
    info.messages.push_back({std::string(name), [method](Component* c, const std::string& argument) {
                               (static_cast<T*>(c)->*method)(argument);
                             }});
    return *this;
  }

 private:
  TypeInfo& info;
};

template <class T>
const TypeInfo& BuildType(std::string_view name) {
  static TypeInfo info;
  info.name = std::string(name);
  if constexpr (!std::is_void_v<typename T::Super>) {
    using Base = typename T::Super;
    info.base = &Base::StaticType();
    info.toBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
  }
  if constexpr (std::is_base_of_v<Component, T>) {
    info.kind = TypeKind::Component;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info.createComponent = []() -> Component* { return new T(); };
    }
  } else if constexpr (std::is_base_of_v<Resource, T>) {
    info.kind = TypeKind::Asset;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info.createAsset = []() -> Resource* { return new T(); };
    }
  } else {
    info.kind = TypeKind::Record;
    info.createRecord = []() -> void* { return new T(); };
    info.destroyRecord = [](void* p) { delete static_cast<T*>(p); };
  }
  info.callbacks = T::DetectCallbacks();
  if (info.base) info.callbacks |= info.base->callbacks;
  TypeBuilder<T> builder(info);
  T::Describe(builder);
  return info;
}

// Convenience for records: JSON text in and out through the declared fields.
template <class T>
void FromJson(T& record, const Json& json, ReadContext& context) {
  T::StaticType().ReadFields(&record, json, context);
}
template <class T>
Json ToJson(const T& record) {
  WriteContext context;
  Json out = Json::object();
  T::StaticType().WriteFields(&record, out, context);
  return out;
}

}  // namespace engine
