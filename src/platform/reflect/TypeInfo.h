// TypeInfo: what the engine knows of a reflected type: its name, base, factory and serialised fields.
// Each type declares its fields once (in Describe); that one declaration drives JSON reading and
// writing, defaults, cloning and the resource linter.
//
// Reflected types use single inheritance. Components and assets put ENGINE_OBJECT(Type, Base) in their
// class body, plain records ENGINE_RECORD(Type); the .cpp file then defines the fields with
// ENGINE_DEFINE_TYPE(Type, "Name") { type.Field("speed", &Type::speed); }.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

class Object;
class Component;
class Resource;
class ReadContext;
class WriteContext;
class CloneContext;
template <class T>
class TypeBuilder;

enum class TypeKind { Record, Component, Asset };

// Lifecycle callbacks a component type overrides; only those land in the per-frame lists.
enum CallbackFlags : uint32_t {
  kCallsUpdate = 1u << 0,
  kCallsLateUpdate = 1u << 1,
  kCallsFixedUpdate = 1u << 2,
};

// One serialised field of a type. Implementations live in Fields.h.
class FieldBase {
 public:
  explicit FieldBase(std::string_view fieldName) : name(fieldName) {}
  virtual ~FieldBase() = default;
  virtual void Read(void* object, const Json& value, ReadContext& context) const = 0;
  virtual void Write(const void* object, Json& out, WriteContext& context) const = 0;
  virtual void Copy(void* destination, const void* source, CloneContext& context) const = 0;
  // A short description of the field's type for tools ("float", "list<int>", "ref<Transform>" ...).
  virtual std::string TypeDescription() const = 0;
  // True for references to objects or resources; the linter checks they resolve.
  virtual bool IsReference() const { return false; }

  std::string name;
  bool required = false;
  bool writable = true;  // false for read-only keys applied through setters
};

struct MessageHandler {
  std::string name;
  std::function<void(Component* object, const std::string& argument)> call;
};

class TypeInfo {
 public:
  std::string name;
  TypeKind kind = TypeKind::Record;
  const TypeInfo* base = nullptr;
  // Converts a pointer to this type into a pointer to its base (identity under single inheritance,
  // kept explicit so field access never depends on layout guesses).
  void* (*toBase)(void*) = nullptr;
  Component* (*createComponent)() = nullptr;
  Resource* (*createAsset)() = nullptr;
  void* (*createRecord)() = nullptr;
  void (*destroyRecord)(void*) = nullptr;
  uint32_t callbacks = 0;
  // Called on a record once its fields have been read (to sort keys, derive caches and the like).
  void (*afterRead)(void*) = nullptr;
  std::vector<std::unique_ptr<FieldBase>> fields;  // this type's own fields, in declaration order
  std::vector<MessageHandler> messages;

  bool IsA(const TypeInfo& other) const;
  // Calls fn(field, pointerAdjustedForThatField) for every field, base fields first.
  void ForEachField(void* object, const std::function<void(const FieldBase&, void*)>& fn) const;
  void ForEachField(const void* object, const std::function<void(const FieldBase&, const void*)>& fn) const;
  [[nodiscard]] const FieldBase* FindField(std::string_view fieldName) const;
  [[nodiscard]] const MessageHandler* FindMessage(std::string_view messageName) const;

  // Reads every field present in `json` (an object) into `object`; missing keys keep their values, a
  // value of the wrong shape keeps the field's value and is reported. Keys no field declares are listed
  // in the context's unknownKeys (with the nearest field name) and otherwise skipped; keys starting
  // with '$' belong to the reader ("$type") and are left alone.
  void ReadFields(void* object, const Json& json, ReadContext& context) const;
  // The declared field nearest to a misspelt key ("" for a type without fields).
  std::string NearestField(std::string_view key) const;
  void WriteFields(const void* object, Json& out, WriteContext& context) const;
  // Makes `out` an object holding every field.
  void WriteObject(const void* object, Json& out, WriteContext& context) const;
  void CopyFields(void* destination, const void* source, CloneContext& context) const;

  // A type record with a name and no fields, for engine types that are not built from JSON.
  static TypeInfo Plain(std::string typeName, TypeKind typeKind);

  // The registry of named types (components and assets), for "$type" lookups.
  [[nodiscard]] static const TypeInfo* Find(std::string_view typeName);
  static std::vector<const TypeInfo*> All();
  static void Register(const TypeInfo& info);

 private:
  void ReadOwnFields(void* object, const Json& json, ReadContext& context) const;
};

template <class T>
const TypeInfo& BuildType(std::string_view name);

// Registers a type at static-initialisation time so that "$type" lookups find it.
struct TypeRegistrar {
  explicit TypeRegistrar(const TypeInfo& (*get)()) { TypeInfo::Register(get()); }
};

// True when T's own class body declares its reflected type (ENGINE_OBJECT and the like), not only a base
// of T: then an object whose type IsA T's is a T, and a static cast finds it (single inheritance).
template <class T, class = void>
struct DeclaresOwnType : std::false_type {};
template <class T>
struct DeclaresOwnType<T, std::void_t<decltype(&T::Describe)>>
    : std::bool_constant<std::is_same_v<decltype(&T::Describe), void (*)(TypeBuilder<T>&)>> {};

template <class T, class = void>
struct HasStaticType : std::false_type {};
template <class T>
struct HasStaticType<T, std::void_t<decltype(T::StaticType())>> : std::true_type {};

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// The declarations every reflected object type shares.
#define ENGINE_TYPE_COMMON(Type, Base)                 \
 public:                                               \
  using Super = Base;                                  \
  static const ::engine::TypeInfo& StaticType();       \
  const ::engine::TypeInfo& GetType() const override { \
    return StaticType();                               \
  }                                                    \
  static void Describe(::engine::TypeBuilder<Type>& type);

// In the class body of a component.
#define ENGINE_OBJECT(Type, Base)                                                                 \
  ENGINE_TYPE_COMMON(Type, Base)                                                                  \
  static constexpr uint32_t DetectCallbacks() {                                                   \
    uint32_t flags = 0;                                                                           \
    if constexpr (!std::is_same_v<decltype(&Type::Update), void (::engine::Component::*)()>)      \
      flags |= ::engine::kCallsUpdate;                                                            \
    if constexpr (!std::is_same_v<decltype(&Type::LateUpdate), void (::engine::Component::*)()>)  \
      flags |= ::engine::kCallsLateUpdate;                                                        \
    if constexpr (!std::is_same_v<decltype(&Type::FixedUpdate), void (::engine::Component::*)()>) \
      flags |= ::engine::kCallsFixedUpdate;                                                       \
    return flags;                                                                                 \
  }                                                                                               \
                                                                                                  \
 private:

// In the class body of an asset (a Resource with fields); no lifecycle callbacks.
#define ENGINE_ASSET(Type, Base)                \
  ENGINE_TYPE_COMMON(Type, Base)                \
  static constexpr uint32_t DetectCallbacks() { \
    return 0;                                   \
  }                                             \
                                                \
 private:

// In the body of a plain serialisable record (no virtual functions needed).
#define ENGINE_RECORD(Type)                                \
 public:                                                   \
  using Super = void;                                      \
  static const ::engine::TypeInfo& StaticType();           \
  static void Describe(::engine::TypeBuilder<Type>& type); \
  static constexpr uint32_t DetectCallbacks() {            \
    return 0;                                              \
  }                                                        \
                                                           \
 private:

// In one .cpp file per type; followed by the body of Describe.
#define ENGINE_DEFINE_TYPE(Type, Name)                                                                \
  const ::engine::TypeInfo& Type::StaticType() {                                                      \
    static const ::engine::TypeInfo& info = ::engine::BuildType<Type>(Name);                          \
    return info;                                                                                      \
  }                                                                                                   \
  static const ::engine::TypeRegistrar ENGINE_CONCAT(typeRegistrar_, __COUNTER__)(&Type::StaticType); \
  void Type::Describe([[maybe_unused]] ::engine::TypeBuilder<Type>& type)
