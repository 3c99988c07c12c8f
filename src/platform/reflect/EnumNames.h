// EnumNames: the names an enumeration is written with in JSON. Declared once beside the enumeration,
//   enum class WrapMode { Clamp = 0, Loop = 1, PingPong = 2 };
//   ENGINE_ENUM_NAMES(WrapMode, Clamp, Loop, PingPong)
// (ENGINE_NESTED_ENUM_NAMES inside the class that holds a nested enumeration), so a field of that type
// reads "Loop" as well as 1 and refuses names and numbers the enumeration does not have.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EnumNames {
 public:
  struct Entry {
    std::string_view name;
    int64_t value;
  };

  // `names` is the enumerators' list as written in the declaration ("Clamp, Loop, PingPong").
  template <class E>
  EnumNames(std::string_view enumName, std::initializer_list<E> values, std::string_view names)
      : typeName(enumName) {
    for (E value : values) entries.push_back({NextName(names), static_cast<int64_t>(value)});
  }

  [[nodiscard]] const Entry* FindName(std::string_view name) const;
  [[nodiscard]] const Entry* FindValue(int64_t value) const;
  // The declared name closest to `name` (for messages about a misspelt one).
  std::string_view NearestName(std::string_view name) const;
  // "Clamp|Loop|PingPong", for tools that list field types.
  std::string Describe() const;

  std::string_view typeName;
  std::vector<Entry> entries;

 private:
  static std::string_view NextName(std::string_view& names);
};

// True when EnumNamesOf(E) was declared with one of the macros below.
template <class E>
concept NamedEnum = requires(E value) {
  { EnumNamesOf(value) } -> std::same_as<const EnumNames&>;
};

}  // namespace engine

#define ENGINE_ENUM_NAMES_BODY(Enum, ...)                                                                  \
  EnumNamesOf(Enum) {                                                                                      \
    using enum Enum;                                                                                       \
    static const ::engine::EnumNames names(#Enum, std::initializer_list<Enum>{__VA_ARGS__}, #__VA_ARGS__); \
    return names;                                                                                          \
  }

// After an enumeration declared at namespace scope.
#define ENGINE_ENUM_NAMES(Enum, ...) \
  [[maybe_unused]] inline const ::engine::EnumNames& ENGINE_ENUM_NAMES_BODY(Enum, __VA_ARGS__)

// Inside the class that declares the enumeration (found through the class, as the enumeration is).
#define ENGINE_NESTED_ENUM_NAMES(Enum, ...) \
  friend const ::engine::EnumNames& ENGINE_ENUM_NAMES_BODY(Enum, __VA_ARGS__)
