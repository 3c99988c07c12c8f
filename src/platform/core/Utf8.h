// Utf8: stepping through UTF-8 text by code point. Text in the engine is UTF-8 bytes; this is the one
// decoder for them, used to wrap, measure, draw, edit and count text, so every part sees the same
// characters. Malformed input follows Unicode's "maximal subpart" practice: each longest run of bytes
// that starts a valid sequence but does not finish it (a cut tail, say) reads as one U+FFFD, and every
// other stray byte (overlong forms, surrogates, values past U+10FFFF, lone continuation bytes) as one
// U+FFFD of its own. Broken input never loops or reads past the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;

  // Decodes the code point at `i` (i < text.size()) and moves `i` past it.
  static char32_t Next(std::string_view text, size_t& i);
  // The start of the code point that ends at `end` (end > 0).
  static size_t PreviousBoundary(std::string_view text, size_t end);
  static size_t CodePointCount(std::string_view text);
  // The byte length of the first `count` code points (all of them when there are fewer).
  static size_t PrefixBytes(std::string_view text, size_t count);
  static void Append(std::string& out, char32_t codePoint);
  // Replaces `out` with `text` re-encoded as it decodes: valid UTF-8, each malformed part one U+FFFD.
  // Reuses `out`'s storage.
  static void AssignValid(std::string& out, std::string_view text);
};

}  // namespace engine
