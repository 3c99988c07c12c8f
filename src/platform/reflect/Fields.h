// Field declarations and the codecs behind them: how each field type is read from JSON, written to
// JSON and copied into a clone. Include this only in .cpp files that define types (it pulls in JSON).
//
// JSON shapes: numbers and bools as themselves (a number that does not fit its field is refused),
// enumerations as their int values or, for those with declared names, as a name, 2/3/4-vectors as
// {"x","y"[,"z"[,"w"]]} (arrays are accepted too), colours as {"r","g","b","a"}, rotations as Euler
// degrees {"x","y","z"}, lists as arrays, records as nested objects, object references as
// "#Path/To/Child[:Component]" inside a template, resources as "@Folder/Name".
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Resource.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/reflect/EnumNames.h"
#include "platform/reflect/TypeInfo.h"

namespace engine {

// ---- Contexts ------------------------------------------------------------------------------------

// What a reader needs beyond the JSON: resources for "@" references, the template for "#" references
// (resolved after the whole tree exists), and a place to report problems.
class ReadContext {
 public:
  virtual ~ReadContext() = default;
  [[nodiscard]] virtual std::shared_ptr<Resource> LoadResource(std::string_view path);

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
  // A key that no field of the record declares, with the field it most likely meant.
  void UnknownKey(std::string_view record, std::string_view key, std::string_view nearest);

  std::vector<PendingReference> pending;
  // Values that could not be read: the field keeps its value and the reader decides what that means.
  std::vector<std::string> problems;
  // Keys that were skipped: a misspelling in hand-written content, or a field of another version in a
  // stored file (which must keep loading).
  std::vector<std::string> unknownKeys;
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

// The shortest round-trip form of a float as a JSON number (0.8f is written 0.8).
Json FloatToJson(float value);

// ---- JSON access ---------------------------------------------------------------------------------
// Field declarations only need these few out-of-line operations, so a type's .cpp compiles against the
// forward-declared JSON type; the JSON library itself is compiled once, in Codecs.cpp.

namespace json {
bool IsNull(const Json& j);
bool IsArray(const Json& j);
bool IsObject(const Json& j);
size_t Size(const Json& j);
const Json& At(const Json& j, size_t index);
void MakeArray(Json& j);
void MakeNull(Json& j);
Json& Append(Json& array);  // a new null element at the end
// The text of a string value; throws (as the library does) for anything else.
std::string GetString(const Json& j);
void SetString(Json& j, const std::string& text);
// The whole number in `j` when it lies in [min, max]; anything else is reported and gives nothing.
std::optional<int64_t> ReadInteger(const Json& j, int64_t min, int64_t max, ReadContext& context);
// An enumeration's value from a declared name or number (any number in [min, max] without `names`).
std::optional<int64_t> ReadEnum(const Json& j, const EnumNames* names, int64_t min, int64_t max,
                                ReadContext& context);
}  // namespace json

// ---- Codecs --------------------------------------------------------------------------------------
// Codec<M> reads, writes and copies one field type. Scalars, strings, vectors, colours and rotations are
// defined in Codecs.cpp; lists, records, handles and resources are composed here.

template <class M, class Enable = void>
struct Codec;

template <class M>
struct PlainCopy {
  static void Copy(M& destination, const M& source, CloneContext&) { destination = source; }
  static constexpr bool kReference = false;
};

#define ENGINE_DECLARE_CODEC(M, description)                              \
  template <>                                                             \
  struct Codec<M> : PlainCopy<M> {                                        \
    static void Read(M& value, const Json& json, ReadContext& context);   \
    static void Write(const M& value, Json& json, WriteContext& context); \
    static std::string Describe() { return description; }                 \
  };

ENGINE_DECLARE_CODEC(bool, "bool")
ENGINE_DECLARE_CODEC(int32_t, "int")
ENGINE_DECLARE_CODEC(int64_t, "long")
ENGINE_DECLARE_CODEC(uint32_t, "uint")
ENGINE_DECLARE_CODEC(float, "float")
ENGINE_DECLARE_CODEC(double, "double")
ENGINE_DECLARE_CODEC(std::string, "string")
ENGINE_DECLARE_CODEC(glm::vec2, "vec2")
ENGINE_DECLARE_CODEC(glm::vec3, "vec3")
ENGINE_DECLARE_CODEC(glm::vec4, "vec4")
ENGINE_DECLARE_CODEC(glm::ivec2, "ivec2")
ENGINE_DECLARE_CODEC(glm::ivec3, "ivec3")
ENGINE_DECLARE_CODEC(glm::quat, "rotation")
ENGINE_DECLARE_CODEC(Color, "color")
#undef ENGINE_DECLARE_CODEC

// The other integer types are read within their own range and written as 64-bit numbers.
template <class M>
constexpr bool kOtherInteger =
    std::is_integral_v<M> && !std::is_same_v<M, bool> && !std::is_same_v<M, int32_t> &&
    !std::is_same_v<M, int64_t> && !std::is_same_v<M, uint32_t>;

template <class M>
constexpr int64_t kLowestOf = static_cast<int64_t>(std::numeric_limits<M>::min());
template <class M>
constexpr int64_t kHighestOf = static_cast<uint64_t>(std::numeric_limits<M>::max()) >
                                       static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                   ? std::numeric_limits<int64_t>::max()
                                   : static_cast<int64_t>(std::numeric_limits<M>::max());

template <class M>
struct Codec<M, std::enable_if_t<kOtherInteger<M>>> : PlainCopy<M> {
  static void Read(M& v, const Json& j, ReadContext& context) {
    if (auto value = json::ReadInteger(j, kLowestOf<M>, kHighestOf<M>, context)) v = static_cast<M>(*value);
  }
  static void Write(const M& v, Json& j, WriteContext& context) {
    Codec<int64_t>::Write(static_cast<int64_t>(v), j, context);
  }
  static std::string Describe() { return "int"; }
};

// Enumerations are written as their numbers and read from a number or a declared name.
template <class M>
struct Codec<M, std::enable_if_t<std::is_enum_v<M>>> : PlainCopy<M> {
  using Underlying = std::underlying_type_t<M>;
  static const EnumNames* Names() {
    if constexpr (NamedEnum<M>) {
      return &EnumNamesOf(M{});
    } else {
      return nullptr;
    }
  }
  static void Read(M& v, const Json& j, ReadContext& context) {
    if (auto value = json::ReadEnum(j, Names(), kLowestOf<Underlying>, kHighestOf<Underlying>, context))
      v = static_cast<M>(*value);
  }
  static void Write(const M& v, Json& j, WriteContext& context) {
    Codec<int64_t>::Write(static_cast<int64_t>(v), j, context);
  }
  static std::string Describe() {
    const EnumNames* names = Names();
    return names ? "enum " + names->Describe() : "enum";
  }
};

// Lists.
template <class E>
struct Codec<std::vector<E>> {
  static constexpr bool kReference = Codec<E>::kReference;
  static void Read(std::vector<E>& v, const Json& j, ReadContext& context) {
    if (!json::IsArray(j)) {
      context.Problem("expected a list");
      return;
    }
    const size_t count = json::Size(j);
    v.clear();
    v.resize(count);
    const std::string outer = context.location;
    for (size_t i = 0; i < count; ++i) {
      context.location = outer + "[" + std::to_string(i) + "]";
      if constexpr (std::is_same_v<E, bool>) {
        bool item = false;
        Codec<bool>::Read(item, json::At(j, i), context);
        v[i] = item;
      } else {
        Codec<E>::Read(v[i], json::At(j, i), context);
      }
    }
    context.location = outer;
  }
  static void Write(const std::vector<E>& v, Json& j, WriteContext& context) {
    json::MakeArray(j);
    for (size_t i = 0; i < v.size(); ++i) {
      if constexpr (std::is_same_v<E, bool>) {
        Codec<bool>::Write(static_cast<bool>(v[i]), json::Append(j), context);
      } else {
        Codec<E>::Write(v[i], json::Append(j), context);
      }
    }
  }
  static void Copy(std::vector<E>& destination, const std::vector<E>& source, CloneContext& context) {
    if constexpr (std::is_same_v<E, bool> || (!Codec<E>::kReference && !HasStaticType<E>::value)) {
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
    if (!json::IsObject(j)) {
      context.Problem("expected an object");
      return;
    }
    M::StaticType().ReadFields(&v, j, context);
  }
  static void Write(const M& v, Json& j, WriteContext& context) {
    M::StaticType().WriteObject(&v, j, context);
  }
  static void Copy(M& destination, const M& source, CloneContext& context) {
    M::StaticType().CopyFields(&destination, &source, context);
  }
  static std::string Describe() { return M::StaticType().name; }
};

// Object references inside a template: "#Path/To/Child[:Component]".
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
    if (json::IsNull(j)) return;
    const std::string text = json::GetString(j);
    if (text.empty()) return;
    if (text.front() != '#') {
      context.Problem("an object reference starts with #");
      return;
    }
    context.AddReference(&v, std::string_view(text).substr(1), &Assign);
  }
  static void Write(const Handle<T>& v, Json& j, WriteContext& context) {
    const std::string reference = context.ReferenceTo(v.Get());
    if (reference.empty()) {
      json::MakeNull(j);
    } else {
      json::SetString(j, reference);
    }
  }
  static void Copy(Handle<T>& destination, const Handle<T>& source, CloneContext& context) {
    destination = Handle<T>(static_cast<T*>(context.Map(source.Get())));
  }
  static std::string Describe() { return "ref"; }
};

// Resource references, shared by every clone: "@Folder/Name".
std::string ResourcePathOf(const Resource* resource);
std::shared_ptr<Resource> ReadResourceReference(const Json& j, ReadContext& context);
void WriteResourceReference(const Resource* resource, Json& j);

template <class R>
struct Codec<std::shared_ptr<R>, std::enable_if_t<std::is_base_of_v<Resource, R>>> {
  static constexpr bool kReference = true;
  static void Read(std::shared_ptr<R>& v, const Json& j, ReadContext& context) {
    std::shared_ptr<Resource> loaded = ReadResourceReference(j, context);
    v = std::dynamic_pointer_cast<R>(loaded);
    if (loaded && !v) context.Problem("resource '" + loaded->Path() + "' has the wrong type");
  }
  static void Write(const std::shared_ptr<R>& v, Json& j, WriteContext&) {
    WriteResourceReference(v.get(), j);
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
  // A method run on each record once its fields have been read.
  template <void (T::*method)()>
  TypeBuilder& AfterRead() {
    info.afterRead = [](void* object) { (static_cast<T*>(object)->*method)(); };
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

// Records and assets to and from JSON through their declared fields (include <nlohmann/json.hpp> to use
// the result).
template <class T>
void FromJson(T& record, const Json& json, ReadContext& context) {
  T::StaticType().ReadFields(&record, json, context);
}
template <class T>
void ToJson(const T& record, Json& out) {
  WriteContext context;
  T::StaticType().WriteObject(&record, out, context);
}
template <class T, class J = Json>
J ToJson(const T& record) {
  J out;
  ToJson(record, out);
  return out;
}

}  // namespace engine
