// MonoEx: small operations on texts, numbers, lists and arrays that the whole game shares: emptiness
// tests, text-to-number conversions, salted MD5, dropping a byte-order mark, seeded shuffles and random
// picks. Stateless; "absent" texts and lists are null pointers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/SeededRandom.h"

namespace Brimel {

class MonoEx {
 public:
  static bool IsNullOrEmpty(const char* text) { return !text || !*text; }
  static bool IsNullOrEmpty(std::string_view text) { return text.empty(); }
  static bool HasContent(const char* text) { return !IsNullOrEmpty(text); }
  static bool HasContent(std::string_view text) { return !text.empty(); }
  // Present, not empty, and at least `minLength` characters (code points) long.
  static bool HasContent(std::string_view text, int minLength);
  static bool HasContent(const char* text, int minLength) {
    return text && HasContent(std::string_view(text), minLength);
  }

  // The text's UTF-8 bytes (no byte-order mark added).
  static std::vector<uint8_t> GetBytes(std::string_view text);
  // The text without one leading byte-order mark (U+FEFF); only the first is dropped.
  static std::string GetWithoutBOM(std::string_view text);

  // The nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). Values beyond the int range
  // give its ends, NaN gives 0.
  static int ToInt(float value);
  // The signed 32-bit decimal integer in `text` (blanks around it and a leading sign allowed), else
  // `defaultValue`.
  static int ToInt(std::string_view text, int defaultValue);
  static int ToInt(const char* text, int defaultValue) {
    return text ? ToInt(std::string_view(text), defaultValue) : defaultValue;
  }

  // MD5 of text + salt encoded as ASCII (each other character becomes '?', one per UTF-16 unit as the
  // stored hashes were made), as 32 upper-case hexadecimal digits.
  // The text as ASCII, one byte per character; a character outside ASCII becomes "?".
  static std::string AsciiBytes(std::string_view text);
  static std::string ComputeMD5(std::string_view text, std::string_view salt);

  template <class Array>
  static bool HasItem(const Array* array) {
    return array && !array->empty();
  }
  template <class Array>
  static bool HasItem(const Array& array) {
    return !array.empty();
  }

  // Shuffles in place from the end towards the start, drawing from `randomer` when given (the same seed
  // gives the same order) or else from the global generator. Returns the list.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list, engine::SeededRandom* randomer = nullptr) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = randomer ? randomer->Next(n) : engine::Random::Range(0, n);
      --n;
      std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
    }
    return list;
  }
  template <class T>
  static std::vector<T>* Shuffle(std::vector<T>* list, engine::SeededRandom* randomer = nullptr) {
    if (list) Shuffle(*list, randomer);
    return list;
  }

  // One element picked by the global generator, or `defaultValue` for an absent or empty list.
  template <class T>
  static T RandomOne(const std::vector<T>* list, T defaultValue) {
    if (!list || list->empty()) return defaultValue;
    const int r = engine::Random::Range(0, 2147483647);
    return (*list)[static_cast<size_t>(r) % list->size()];
  }
  template <class T>
  static T RandomOne(const std::vector<T>& list, T defaultValue) {
    return RandomOne(&list, std::move(defaultValue));
  }
};

}  // namespace Brimel
