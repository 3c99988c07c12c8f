// Utf8: stepping through UTF-8 text by code point. Text in the engine is UTF-8 bytes; these helpers
// find character boundaries for wrapping, editing and counting. A malformed byte counts as one
// character (U+FFFD), so broken input never loops or reads past the end.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  // Decodes the code point at `i` and moves `i` past it.
  static char32_t Next(std::string_view text, size_t& i);
  // The start of the code point that ends at `end` (end > 0).
  static size_t PreviousBoundary(std::string_view text, size_t end);
  static size_t CodePointCount(std::string_view text);
  // The byte length of the first `count` code points (all of them when there are fewer).
  static size_t PrefixBytes(std::string_view text, size_t count);
  static void Append(std::string& out, char32_t codePoint);
};

}  // namespace engine
