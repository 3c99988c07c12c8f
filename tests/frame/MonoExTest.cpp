// Text, number and list helpers: emptiness, text to int, rounding, MD5, byte-order marks, shuffles.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "frame/MonoEx.h"

using Brimel::MonoEx;

namespace {

// A null pointer, an empty literal and an empty string count as empty alike. The null sits in a
// typed variable, so the calls resolve as they would for a C string argument.
TEST(MonoExTest, EmptinessAndLength) {
  const char* absent = nullptr;
  EXPECT_TRUE(MonoEx::IsNullOrEmpty(absent));
  EXPECT_TRUE(MonoEx::IsNullOrEmpty(""));
  EXPECT_TRUE(MonoEx::IsNullOrEmpty(std::string()));
  // Nothing is trimmed here, so a lone space is content.
  EXPECT_FALSE(MonoEx::IsNullOrEmpty(" "));
  EXPECT_FALSE(MonoEx::HasContent(absent));
  EXPECT_TRUE(MonoEx::HasContent("x"));
  // The minimum length comes on top of being non-empty: a minimum of 0 still refuses null and "".
  EXPECT_FALSE(MonoEx::HasContent(absent, 0));
  EXPECT_FALSE(MonoEx::HasContent("", 0));
  EXPECT_TRUE(MonoEx::HasContent("abc", 3));
  EXPECT_FALSE(MonoEx::HasContent("abc", 4));
  EXPECT_TRUE(MonoEx::HasContent("ééé", 3));  // characters, not bytes
  // Two characters take four bytes in UTF-8, so a byte count would wrongly pass this minimum of 3.
  EXPECT_FALSE(MonoEx::HasContent("éé", 3));
}

struct ParseCase {
  const char* text;
  int expected;
};

TEST(MonoExTest, TextToIntAcceptsOnlyWholeDecimalIntegers) {
  // Spaces, tabs and newlines around the number are skipped, and one sign may stand directly
  // before the digits. Anything else, including a value one past the int range or digits from
  // another script, gives the fallback of -1. The lowest int is written as -2147483647 - 1 because
  // 2147483648 does not fit an int before the minus applies.
  const ParseCase cases[] = {
      {"42", 42},
      {" 42 ", 42},
      {"\t-7\n", -7},
      {"+15", 15},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", -1},
      {"4.2", -1},
      {"", -1},
      {"   ", -1},
      {"12a", -1},
      {"0x10", -1},
      {"+-3", -1},
      {"- 3", -1},
      {"١٢", -1},
  };
  // The quotes in the failure message make cases of blanks or tabs readable.
  for (const ParseCase& c : cases) EXPECT_EQ(MonoEx::ToInt(c.text, -1), c.expected) << '"' << c.text << '"';
  const char* absent = nullptr;
  // A fallback other than -1 shows that null hands back the caller's value and not a fixed one.
  EXPECT_EQ(MonoEx::ToInt(absent, 9), 9);
}

TEST(MonoExTest, FloatToIntRoundsHalvesToEven) {
  // A value half-way between two integers goes to the even one: 2.5 gives 2 and 3.5 gives 4, and
  // the sign does not change that. Values beyond the int range stop at its ends, where a plain
  // cast would be undefined behaviour.
  const std::pair<float, int> cases[] = {{2.5f, 2},
                                         {3.5f, 4},
                                         {-2.5f, -2},
                                         {-3.5f, -4},
                                         {2.4999f, 2},
                                         {2.51f, 3},
                                         {0.5f, 0},
                                         {1.5f, 2},
                                         {-0.5f, 0},
                                         {1e10f, 2147483647},
                                         {-1e10f, -2147483647 - 1}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(MonoEx::ToInt(value), expected) << value;
  // NaN compares false with both range limits, so it needs a result of its own, which is 0.
  EXPECT_EQ(MonoEx::ToInt(std::nanf("")), 0);
}

// A second route to the hash, straight through OpenSSL, to compare ComputeMD5 with.
std::string PlainMd5Upper(const std::string& text) {
  // The buffer fits the largest digest OpenSSL makes; length then tells how many bytes were
  // written, 16 for MD5, which become 32 hex digits.
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  std::string hex;
  // Two hex digits and the terminating zero.
  char buffer[3];
  for (unsigned int i = 0; i < length; ++i) {
    std::snprintf(buffer, sizeof buffer, "%02X", digest[i]);
    hex += buffer;
  }
  return hex;
}

TEST(MonoExTest, Md5IsUpperHexOfTextAndSalt) {
  EXPECT_EQ(MonoEx::ComputeMD5("", ""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(MonoEx::ComputeMD5("The quick brown fox jumps over the lazy dog", ""),
            "9E107D9D372BB6826BD81D3542A419D6");
  EXPECT_EQ(MonoEx::ComputeMD5("abc", ""), PlainMd5Upper("abc"));
  // The salt is appended to the text with nothing in between, so "ab" with "c" hashes the same
  // bytes as "abc".
  EXPECT_EQ(MonoEx::ComputeMD5("ab", "c"), MonoEx::ComputeMD5("abc", ""));
  const std::string hash = MonoEx::ComputeMD5("player-1", "salt");
  EXPECT_EQ(hash.size(), 32u);
  EXPECT_TRUE(std::all_of(hash.begin(), hash.end(),
                          [](char c) { return std::isdigit(c) || (c >= 'A' && c <= 'F'); }));
}

// One question mark stands for one UTF-16 unit, not for one UTF-8 byte: the é is two bytes but
// gives a single mark. Texts that differ just in such characters therefore share a hash.
TEST(MonoExTest, Md5SeesCharactersBeyondAsciiAsQuestionMarks) {
  EXPECT_EQ(MonoEx::ComputeMD5("café", ""), MonoEx::ComputeMD5("caf?", ""));
  EXPECT_EQ(MonoEx::ComputeMD5("日本", ""), MonoEx::ComputeMD5("??", ""));
  EXPECT_EQ(MonoEx::ComputeMD5("a😀", ""), MonoEx::ComputeMD5("a??", ""));  // two UTF-16 units
}

TEST(MonoExTest, ByteOrderMarkIsDroppedOnce) {
  const std::string bom = "\xEF\xBB\xBF";
  EXPECT_EQ(MonoEx::GetWithoutBOM(bom + "{\"a\":1}"), "{\"a\":1}");
  // A second mark is content and stays, so the removal must not loop.
  EXPECT_EQ(MonoEx::GetWithoutBOM(bom + bom + "x"), bom + "x");
  // A mark counts as one just at the very start of the text.
  EXPECT_EQ(MonoEx::GetWithoutBOM("x" + bom), "x" + bom);
  EXPECT_EQ(MonoEx::GetWithoutBOM(""), "");
  EXPECT_EQ(MonoEx::GetWithoutBOM(bom), "");
  EXPECT_EQ(MonoEx::GetBytes("é"), (std::vector<uint8_t>{0xC3, 0xA9}));
}

// A list can be given by pointer or by reference, and a null pointer counts as having no items.
TEST(MonoExTest, HasItem) {
  const std::vector<int>* absent = nullptr;
  const std::vector<int> empty, one{1};
  EXPECT_FALSE(MonoEx::HasItem(absent));
  EXPECT_FALSE(MonoEx::HasItem(empty));
  EXPECT_TRUE(MonoEx::HasItem(one));
  EXPECT_TRUE(MonoEx::HasItem(&one));
}

TEST(MonoExTest, SeededShuffleRepeatsAndIsAPermutation) {
  std::vector<int> a(20), b(20);
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  // Two generators with one seed must drive two equal lists to the same order; sorting the result
  // back to 0..19 then shows that no item was lost or doubled.
  engine::SeededRandom first(17), second(17);
  MonoEx::Shuffle(a, &first);
  MonoEx::Shuffle(b, &second);
  EXPECT_EQ(a, b);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> identity(20);
  std::iota(identity.begin(), identity.end(), 0);
  EXPECT_EQ(sorted, identity);
  // This holds for seed 17; a shuffle may in principle return the order it was given.
  EXPECT_NE(a, identity);
  // The draw order is fixed: from the end, k = Next(n), then swap k with n - 1.
  std::vector<int> small{0, 1, 2, 3};
  engine::SeededRandom probe(5), replay(5);
  MonoEx::Shuffle(small, &probe);
  std::vector<int> expected{0, 1, 2, 3};
  // Four items take three draws, Next(4), Next(3) and Next(2). The index drawn may equal n - 1,
  // which leaves that item in place. Replay must draw exactly as Shuffle does, or the two
  // generators drift apart.
  for (int n = 4; n > 1; --n) std::swap(expected[static_cast<size_t>(replay.Next(n))], expected[n - 1]);
  EXPECT_EQ(small, expected);
}

// Level shapes are stored as seeds, so a shuffle must keep giving exactly these orders.
TEST(MonoExTest, SeededShuffleGivesTheKnownOrder) {
  std::vector<int> list(10);
  std::iota(list.begin(), list.end(), 0);
  engine::SeededRandom randomer(3);
  MonoEx::Shuffle(list, &randomer);
  // The replay above would still pass if the generator itself began to give other numbers. A
  // literal result for seed 3 pins the generator and the swaps together.
  EXPECT_EQ(list, (std::vector<int>{5, 4, 9, 7, 0, 3, 1, 8, 6, 2}));
}

TEST(MonoExTest, ShortListsAreLeftAloneAndDrawNothing) {
  engine::SeededRandom used(3), fresh(3);
  std::vector<int> empty, one{7};
  MonoEx::Shuffle(empty, &used);
  MonoEx::Shuffle(one, &used);
  EXPECT_EQ(one, std::vector<int>{7});
  // Equal next numbers prove that neither call took a draw. A wasted draw would shift whatever is
  // later taken from the same generator.
  EXPECT_EQ(used.Next(), fresh.Next());
  std::vector<int>* absent = nullptr;
  EXPECT_EQ(MonoEx::Shuffle(absent), nullptr);
}

// A null list and an empty list both give the default, so callers need no check of their own.
TEST(MonoExTest, RandomOneFallsBackToTheDefault) {
  const std::vector<std::string>* absent = nullptr;
  EXPECT_EQ(MonoEx::RandomOne(absent, std::string("none")), "none");
  EXPECT_EQ(MonoEx::RandomOne(std::vector<std::string>{}, std::string("none")), "none");
  const std::vector<int> values{4, 5, 6};
  // Seeding the shared generator makes the 50 picks the same on each run. The default of -1 lies
  // outside 4 to 6, so a pick that wrongly fell back would show.
  engine::Random::InitState(1);
  for (int i = 0; i < 50; ++i) {
    const int picked = MonoEx::RandomOne(values, -1);
    EXPECT_TRUE(picked >= 4 && picked <= 6);
  }
}

}  // namespace
