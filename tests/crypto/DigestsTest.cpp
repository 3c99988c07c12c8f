// The digests and Base64 the game's saves and codes depend on, against the published test vectors
// (RFC 1321, FIPS 180-2, RFC 4648), and Base64 that is not whole refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Digests.h"

namespace engine {
namespace {

// Compares digests as lower-case hex text and Base64 as text and bytes in both directions. The
// helper writes the high half of each byte first, so 0xd4 becomes "d4", and takes its length from
// the array, which lets it serve both digest sizes.
template <size_t N>
std::string Hex(const std::array<uint8_t, N>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

TEST(DigestsTest, Md5AndSha256MatchThePublishedVectors) {
  EXPECT_EQ(Hex(Digests::Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(Hex(Digests::Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
  // These 80 characters exceed MD5's block of 64 bytes, so the state must carry over into a second
  // block.
  EXPECT_EQ(
      Hex(Digests::Md5("12345678901234567890123456789012345678901234567890123456789012345678901234567890")),
      "57edf4a22be3c955ac49da2e2107b67a");
  EXPECT_EQ(Hex(Digests::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Hex(Digests::Sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(DigestsTest, Base64RoundTripsEveryLengthOfPadding) {
  const struct {
    // Holds raw bytes: the last case passes its length of 3, since its first byte is 0 and would
    // otherwise end the text.
    std::string bytes;
    std::string text;
  } cases[] = {{"", ""},
               {"f", "Zg=="},
               {"fo", "Zm8="},
               {"foo", "Zm9v"},
               {"foob", "Zm9vYg=="},
               {"fooba", "Zm9vYmE="},
               {"foobar", "Zm9vYmFy"},
               {std::string("\0\xff\x10", 3), "AP8Q"}};
  for (const auto& c : cases) {
    const std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(Digests::Base64Encode(bytes), c.text) << c.text;
    const auto decoded = Digests::Base64Decode(c.text);
    ASSERT_TRUE(decoded.has_value()) << c.text;
    EXPECT_EQ(*decoded, bytes) << c.text;
  }
}

TEST(DigestsTest, Base64ThatIsNotWholeIsRefused) {
  // Three and five characters are no multiple of four, "Z===" and "====" have too few characters
  // before the padding to make a byte, and neither a star nor a space is skipped.
  for (const char* text : {"Zg=", "Zm9vY", "Z===", "Zm9*", "Zm 9", "===="})
    EXPECT_FALSE(Digests::Base64Decode(text).has_value()) << text;
}

}  // namespace
}  // namespace engine
