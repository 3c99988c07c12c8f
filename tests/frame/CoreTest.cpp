// The core asset: derived ids and key, the scrambler, and a missing asset.
#include <gtest/gtest.h>

#include <numeric>

#include <nlohmann/json.hpp>

#include "frame/Core.h"
#include "support/ConfigSupport.h"
#include "support/TestApp.h"

using Brimel::Core;
using testing_support::FakeDevice;
using testing_support::Fixture;
using testing_support::TestApp;

namespace {

// Members are built in order, so the fake device is in place before the app starts on the "config"
// fixture, and it outlives the app.
struct CoreTest : ::testing::Test {
  FakeDevice device{"device-1"};
  TestApp app{TestApp::Options{Fixture("config")}};
};

TEST_F(CoreTest, DerivesIdsSaltAndKeyFromTheAssetTexts) {
  EXPECT_EQ(Core::GameId(), 77);
  EXPECT_EQ(Core::OnlineDomain(), "127.0.0.1");
  EXPECT_EQ(Core::BaseDeviceId(), "device-1");
  EXPECT_EQ(Core::DeviceId(), "FC089B16BD6B4962548D8B8E1C46DAD6");  // MD5("device-1" + "salt")
  EXPECT_EQ(Core::Salt(), "F3D07DE5EFB5E2C3EAFC16B0CF7E07FA");      // MD5("salt" + "salt")
  const std::string expectedKey = "key" + Core::Salt();
  // The key is the asset's key text followed by the 32 hex digits of the derived salt, 35 bytes
  // here.
  EXPECT_EQ(std::string(Core::CryptoKey().begin(), Core::CryptoKey().end()), expectedKey);
  // Only the derived values stay in memory.
  EXPECT_TRUE(Core::Instance().Security().cryptokey.empty());
  EXPECT_TRUE(Core::Instance().Security().salt.empty());
}

TEST_F(CoreTest, ComputeMD5) {
  struct Case {
    std::string str, salt, hash;
  } cases[] = {
      {"", "", "D41D8CD98F00B204E9800998ECF8427E"},
      {"ab", "c", "900150983CD24FB0D6963F7D28E17F72"},
      {"\xC3\xA9", "x", "6AFEB37060792766A9FD8215B1588D26"},  // "é" counts as "?"
  };
  // The hash covers the text followed by the salt, so "ab" with "c" gives the MD5 of "abc", in
  // upper-case hex.
  for (const Case& c : cases) EXPECT_EQ(Core::ComputeMD5(c.str, c.salt), c.hash) << c.str;
}

TEST_F(CoreTest, DecryptUndoesEncryptAcrossOverflowAndKeyRepeats) {
  // With the 35-byte key this is 112 bytes: three whole passes over the key and 7 bytes of a
  // fourth.
  std::vector<uint8_t> data(3 * Core::CryptoKey().size() + 7);
  std::iota(data.begin(), data.end(), uint8_t{200});  // wraps past 255
  const auto scrambled = Core::Encrypt(data);
  ASSERT_EQ(scrambled.size(), data.size());
  EXPECT_NE(scrambled, data);
  EXPECT_EQ(Core::Decrypt(scrambled), data);

  // Zeros scramble into the key itself, repeated from its start.
  const auto& key = Core::CryptoKey();
  const auto zeros = Core::Encrypt(std::vector<uint8_t>(key.size() + 2, 0));
  EXPECT_TRUE(std::equal(key.begin(), key.end(), zeros.begin()));
  EXPECT_EQ(zeros[key.size()], key[0]);
  EXPECT_EQ(zeros[key.size() + 1], key[1]);
  // Bytes are added modulo 256: 255 plus 'k' (107) is 362, which is kept as 106.
  EXPECT_EQ(Core::Encrypt({255})[0], static_cast<uint8_t>(255 + key[0]));
}

TEST(CoreMissingTest, AMissingAssetIsAnErrorAndTheDefaultsServe) {
  FakeDevice device;
  const std::string empty = testing_support::MakeTempDir("ringfall-empty-resources");
  {
    // The inner scope ends the app before its resource folder is removed.
    TestApp app{TestApp::Options{empty}};
    // The recorder has to exist before the first use of Core below, which is expected to report
    // the missing asset.
    testing_support::LogRecorder log;
    // The default key text has 19 characters and the derived salt adds 32, so 51 bytes.
    EXPECT_EQ(Core::CryptoKey().size(), std::string("set-in-Configs/Core").size() + 32);
    EXPECT_TRUE(log.HasError("Configs/Core"));
  }
  testing_support::RemoveDir(empty);
}

}  // namespace
