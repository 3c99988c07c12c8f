#include "platform/core/Utf8.h"

#include <string>

namespace engine {

char32_t Utf8::Next(std::string_view s, size_t& i) {
  const auto byte = [&s](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // The continuation bytes a lead takes, and the range its first one must fall in: the narrower
  // ranges after E0, ED, F0 and F4 are what rule out overlong forms, surrogates and values past
  // U+10FFFF.
  size_t extra = 0;
  unsigned char low = 0x80, high = 0xBF;
  char32_t cp = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    ++i;  // a continuation byte, C0, C1 or F5..FF: never the start of a character
    return kReplacement;
  }
  size_t k = 1;
  for (; k <= extra && i + k < s.size(); ++k) {
    const unsigned char b = byte(i + k);
    if (b < low || b > high) break;
    cp = (cp << 6) | (b & 0x3F);
    low = 0x80;
    high = 0xBF;
  }
  i += k;  // past the whole sequence, or past the part of it that was there
  return k > extra ? cp : kReplacement;
}

size_t Utf8::PreviousBoundary(std::string_view s, size_t end) {
  if (end == 0) return 0;
  // Walk back over at most three continuation bytes, then check that the sequence really ends at `end`.
  size_t start = end - 1;
  while (start > 0 && end - start < 4 && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80) --start;
  size_t probe = start;
  Next(s, probe);
  return probe == end ? start : end - 1;
}

size_t Utf8::CodePointCount(std::string_view s) {
  size_t count = 0;
  for (size_t i = 0; i < s.size(); ++count) Next(s, i);
  return count;
}

size_t Utf8::PrefixBytes(std::string_view s, size_t count) {
  size_t i = 0;
  for (size_t n = 0; n < count && i < s.size(); ++n) Next(s, i);
  return i;
}

void Utf8::AssignValid(std::string& out, std::string_view s) {
  out.clear();
  for (size_t i = 0; i < s.size();) Append(out, Next(s, i));
}

void Utf8::Append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace engine
