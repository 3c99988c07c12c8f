// CryptoInt: behaves as an int, never shows its value in memory, and reads 0 once edited from outside.
#include <gtest/gtest.h>

#include <cstring>

#include <nlohmann/json.hpp>

#include "config/CryptoInt.h"
#include "config/CryptoIntCodec.h"
#include "support/ConfigSupport.h"

using Brimel::CryptoInt;

namespace {

TEST(CryptoIntTest, BehavesAsAnInt) {
  CryptoInt value = 41;
  ++value;
  EXPECT_EQ(value, 42);
  // The old value is returned and 43 is stored, so adding 8 and taking away 1 below gives 50.
  EXPECT_EQ(value++, 42);
  value += 8;
  value -= 1;
  EXPECT_EQ(value, 50);
  CryptoInt copy = value;
  value = -7;
  EXPECT_EQ(copy.ToString(), "50");
  EXPECT_EQ(value.ToString(), "-7");
  EXPECT_EQ(CryptoInt().Value(), 0);
}

TEST(CryptoIntTest, TheValueNeverLiesInMemoryAsItIs) {
  // Zero is included because it is the easiest value to leave unmasked.
  for (int plain : {0, 1, 25, 1000000}) {
    CryptoInt value = plain;
    int raw[3];
    // Ties the buffer to the type's size, so the copy covers the whole object and a new member
    // can't escape the check.
    static_assert(sizeof(CryptoInt) == sizeof raw);
    std::memcpy(raw, &value, sizeof raw);
    for (int word : raw) EXPECT_NE(word, plain);
  }
}

TEST(CryptoIntTest, AnEditedValueReadsAsZeroAndIsLoggedOnce) {
  testing_support::LogRecorder log;
  CryptoInt gems = 120;
  gems.RawMaskedForTests() ^= 0x40;  // what a memory editor does
  EXPECT_EQ(gems.Value(), 0);
  EXPECT_TRUE(log.HasError("CryptoInt"));
  // The first read has reported the damage. The count is taken after it, so that the second read
  // can be shown to add nothing.
  const size_t errors = log.lines.size();
  EXPECT_EQ(gems.Value(), 0);
  EXPECT_EQ(log.lines.size(), errors);
  // Arithmetic continues from the 0 that was read, and writing the result makes the value valid
  // again.
  gems += 5;
  EXPECT_EQ(gems, 5);
}

TEST(CryptoIntTest, JsonIsTheRecordOfThePlainNumber) {
  engine::WriteContext write;
  engine::Json json;
  engine::Codec<CryptoInt>::Write(CryptoInt(17), json, write);
  EXPECT_EQ(json.dump(), R"({"value":17})");
  engine::ReadContext read;
  CryptoInt value;
  engine::Codec<CryptoInt>::Read(value, engine::Json::parse(R"({"value":-3})"), read);
  EXPECT_EQ(value, -3);
  // A record without a value leaves the number as it was, so the -3 from the read before is still
  // there.
  engine::Codec<CryptoInt>::Read(value, engine::Json::parse("{}"), read);
  EXPECT_EQ(value, -3);
  engine::Codec<CryptoInt>::Read(value, engine::Json::parse("\"x\""), read);
  EXPECT_TRUE(read.HasProblems());
}

}  // namespace
