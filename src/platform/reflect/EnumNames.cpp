/*
 * Splits the source text of an enumerator list into names and finds entries by name, number or
 * likeness. The header's constructor calls NextName once per value, so names and values pair up by
 * position. Names stay views into the declaration's text, and lookups scan in declaration order.
 */
#include "platform/reflect/EnumNames.h"

#include "platform/reflect/NearestName.h"

namespace engine {

std::string_view EnumNames::NextName(std::string_view& names) {
  const size_t comma = names.find(',');
  std::string_view name = names.substr(0, comma);
  // Consumes the name and its comma: "Clamp, Loop" yields "Clamp", then "Loop", and leaves an
  // empty view.
  names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

const EnumNames::Entry* EnumNames::FindName(std::string_view name) const {
  for (const Entry& entry : entries)
    if (entry.name == name) return &entry;
  return nullptr;
}

const EnumNames::Entry* EnumNames::FindValue(int64_t value) const {
  // When two enumerators share a value, the first declared is found.
  for (const Entry& entry : entries)
    if (entry.value == value) return &entry;
  return nullptr;
}

std::string_view EnumNames::NearestName(std::string_view name) const {
  engine::NearestName nearest(name);
  for (const Entry& entry : entries) nearest.Consider(entry.name);
  // Returning the entry's own name keeps the view valid after `nearest` is gone.
  for (const Entry& entry : entries)
    if (entry.name == nearest.Best()) return entry.name;
  return {};
}

std::string EnumNames::Describe() const {
  std::string text;
  for (const Entry& entry : entries) {
    if (!text.empty()) text += '|';
    text += entry.name;
  }
  return text;
}

}  // namespace engine
