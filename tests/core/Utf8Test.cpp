// The one UTF-8 decoder: what each kind of byte sequence reads as, and that stepping back finds the
// same character boundaries as stepping forward.
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Utf8;

namespace {

// One table of byte strings with their expected code points feeds both tests. The first decodes
// forward, records where each character ends and walks back over the same boundaries; the second
// re-encodes the bytes as valid text and decodes that again. A malformed part reads as one or more
// replacement characters, so a new row in the table has to state how many.
constexpr char32_t kBad = Utf8::kReplacement;

struct Case {
  const char* name;
  // Filled from a string literal, which would be cut at a zero byte.
  std::string bytes;
  std::vector<char32_t> decoded;
};

const std::vector<Case>& Cases() {
  // A hex escape takes in all hex digits after it, so text following one must start with another
  // character, as the x and z below do.
  static const std::vector<Case> cases = {
      {"ascii", "Ab", {'A', 'b'}},
      {"two bytes", "\xC3\xA9", {0xE9}},
      {"three bytes", "\xE2\x82\xAC", {0x20AC}},
      {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
      {"lowest and highest of each length",
       "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       {0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}},
      {"overlong slash in two bytes", "\xC0\xAF", {kBad, kBad}},
      {"overlong slash in three bytes", "\xE0\x80\xAF", {kBad, kBad, kBad}},
      {"overlong slash in four bytes", "\xF0\x80\x80\xAF", {kBad, kBad, kBad, kBad}},
      {"overlong two bytes with C1", "\xC1\xBF", {kBad, kBad}},
      {"high surrogate", "\xED\xA0\x80", {kBad, kBad, kBad}},
      {"low surrogate", "\xED\xBF\xBF", {kBad, kBad, kBad}},
      {"just below the surrogates", "\xED\x9F\xBF", {0xD7FF}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {kBad, kBad, kBad, kBad}},
      {"cut tail of three bytes at the end", "a\xE2\x82", {'a', kBad}},
      {"cut tail of four bytes at the end", "a\xF0\x9F\x98", {'a', kBad}},
      {"cut tail before more text", "\xE2\x82x", {kBad, 'x'}},
      {"lead at the very end", "x\xC3", {'x', kBad}},
      {"lone continuation bytes", "\x80\xBFz", {kBad, kBad, 'z'}},
      {"bytes that never appear", "\xF5\xFE\xFF", {kBad, kBad, kBad}},
      {"lead followed by a lead", "\xC3\xC3\xA9", {kBad, 0xE9}},
      {"valid character then a stray continuation", "\xC3\xA9\xA9", {0xE9, kBad}},
  };
  return cases;
}

TEST(Utf8, DecodesValidTextAndReplacesEachMalformedPart) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::vector<char32_t> decoded;
    // Starts with 0 so that the first character has a boundary on both sides. For C3 A9 A9 the
    // list becomes 0, 2, 3: stepping back from 3 must give 2, and from 2 must give 0.
    std::vector<size_t> boundaries{0};
    for (size_t i = 0; i < c.bytes.size();) {
      const size_t before = i;
      decoded.push_back(Utf8::Next(c.bytes, i));
      // A decoder that did not advance would keep this loop going for ever, so the test stops
      // here.
      ASSERT_GT(i, before);
      ASSERT_LE(i, c.bytes.size());
      boundaries.push_back(i);
    }
    EXPECT_EQ(decoded, c.decoded);
    EXPECT_EQ(Utf8::CodePointCount(c.bytes), c.decoded.size());
    // Backspacing takes off exactly the characters the forward walk found.
    for (size_t k = boundaries.size() - 1; k > 0; --k)
      EXPECT_EQ(Utf8::PreviousBoundary(c.bytes, boundaries[k]), boundaries[k - 1]) << "before byte " << k;
  }
}

TEST(Utf8, ReencodingGivesValidTextThatDecodesTheSame) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::string valid;
    Utf8::AssignValid(valid, c.bytes);
    std::vector<char32_t> decoded;
    for (size_t i = 0; i < valid.size();) decoded.push_back(Utf8::Next(valid, i));
    EXPECT_EQ(decoded, c.decoded);
    std::string again;
    // Text that is already valid must pass through unchanged, replacement characters included.
    Utf8::AssignValid(again, valid);
    EXPECT_EQ(again, valid);
  }
}

}  // namespace
