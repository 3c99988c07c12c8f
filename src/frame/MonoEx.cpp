/*
 * Converts texts to and from numbers, bytes and hashes without keeping any state. Malformed input
 * gives a default or a substitute character rather than an error. ComputeMD5 depends on AsciiBytes
 * for its exact input bytes, so a change there changes every hash with non-ASCII text.
 */
#include "frame/MonoEx.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Utf8.h"
#include "platform/crypto/Digests.h"

namespace Brimel {

namespace {

bool IsBlank(char c) {
  // The white space a number may stand between: space, tab, line feed, vertical tab, form feed, return.
  return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

bool MonoEx::HasContent(std::string_view text, int minLength) {
  if (text.empty()) return false;
  if (minLength <= 0) return true;
  return engine::Utf8::CodePointCount(text) >= static_cast<size_t>(minLength);
}

std::vector<uint8_t> MonoEx::GetBytes(std::string_view text) {
  return {text.begin(), text.end()};
}

std::string MonoEx::GetWithoutBOM(std::string_view text) {
  static constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  return std::string(text);
}

int MonoEx::ToInt(float value) {
  if (std::isnan(value)) return 0;
  const float rounded = std::nearbyint(value);  // the default rounding mode: halves to even
  // The limit is 2^31 because a float cannot hold 2147483647; the next float below is 2147483520,
  // which fits an int. Casting a value outside the range would be undefined.
  if (rounded >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (rounded <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

int MonoEx::ToInt(std::string_view text, int defaultValue) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // std::from_chars accepts a minus but no plus, so the plus is removed here; "+-5" is refused
  // rather than read as -5.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return defaultValue;
  }
  if (text.empty()) return defaultValue;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // The whole text must be consumed: "12a" stops at the "a" and gives the default, as does a
  // number beyond the int range.
  if (error != std::errc() || end != text.data() + text.size()) return defaultValue;
  return value;
}

std::string MonoEx::AsciiBytes(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // Next moves `i` past the whole character, so the loop has no step of its own.
    const char32_t c = engine::Utf8::Next(text, i);
    if (c < 0x80) {
      bytes += static_cast<char>(c);
    } else {
      bytes += c > 0xFFFF ? "??" : "?";  // a character beyond 16 bits is two UTF-16 units
    }
  }
  return bytes;
}

std::string MonoEx::ComputeMD5(std::string_view text, std::string_view salt) {
  const std::string bytes = AsciiBytes(text) + AsciiBytes(salt);
  const std::array<uint8_t, 16> digest = engine::Digests::Md5(bytes);
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(digest.size() * 2);
  for (size_t i = 0; i < digest.size(); ++i) {
    // The high four bits come first: a byte of 0x3F becomes "3F".
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 15];
  }
  return hex;
}

}  // namespace Brimel
