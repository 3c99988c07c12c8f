// Single-instance configuration assets: loading once, a missing asset, and the saved data object.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "frame/PlayerPrefsEx.h"
#include "frame/StaticConfig.h"
#include "platform/reflect/Fields.h"
#include "support/ConfigSupport.h"
#include "support/TestApp.h"

using testing_support::FakeDevice;
using testing_support::Fixture;
using testing_support::LogRecorder;
using testing_support::TestApp;

namespace {

// Checks StaticConfig through two configuration classes, one with an asset in the fixture and one
// without, and through Note, the record saved beside them. Instance loads the asset named after
// the class; SaveData and LoadData go through PlayerPrefsEx under a key made of class name and
// version. Note's construction default ("default") differs from the fixture's fallback, so a
// result shows whether saved text was parsed or passed over.
struct Note {
  ENGINE_RECORD(Note)

 public:
  std::string text = "default";
  int number = 1;
};

ENGINE_DEFINE_TYPE(Note, "StaticConfigTest.Note") {
  type.Field("text", &Note::text).Field("number", &Note::number);
}

// Shared by the whole test program, so the fixture sets it back to zero before each test.
int initializations = 0;

class TestConfig : public Brimel::StaticConfig<TestConfig> {
  ENGINE_ASSET(TestConfig, Brimel::StaticConfig<TestConfig>)

 public:
  std::string label = "built in";
  void OnInitialize() override { ++initializations; }
};

ENGINE_DEFINE_TYPE(TestConfig, "TestConfig") {
  type.Field("label", &TestConfig::label);
}

class AbsentConfig : public Brimel::StaticConfig<AbsentConfig> {
  ENGINE_ASSET(AbsentConfig, Brimel::StaticConfig<AbsentConfig>)

 public:
  std::string label = "built in";
};

ENGINE_DEFINE_TYPE(AbsentConfig, "AbsentConfig") {
  type.Field("label", &AbsentConfig::label);
}

struct StaticConfigTest : ::testing::Test {
  FakeDevice device;
  TestApp app{TestApp::Options{Fixture("config")}};
  Note fallback{};
  StaticConfigTest() {
    initializations = 0;
    fallback.text = "fallback";
  }
};

TEST_F(StaticConfigTest, LoadsTheAssetNamedAfterTheClassOnceAndInitializesOnce) {
  EXPECT_EQ(TestConfig::Instance().label, "from the asset");
  // Both calls must give the same object; a second load would also raise the counter checked next.
  EXPECT_EQ(&TestConfig::Instance(), &TestConfig::Instance());
  EXPECT_EQ(initializations, 1);
  EXPECT_EQ(TestConfig::Instance().version, 1);
}

TEST_F(StaticConfigTest, AMissingAssetIsLoggedAndItsDefaultsServe) {
  LogRecorder log;
  EXPECT_EQ(AbsentConfig::Instance().label, "built in");
  EXPECT_TRUE(log.HasError("Configs/AbsentConfig"));
}

TEST_F(StaticConfigTest, SavedDataRoundTripsUnderClassNameAndVersion) {
  Note note;
  note.text = "saved";
  note.number = 9;
  TestConfig::SaveData(note);
  // The key is the class name followed directly by the version, here "TestConfig" and 1.
  EXPECT_EQ(Brimel::PlayerPrefsEx::GetString("TestConfig1", ""), R"({"text":"saved","number":9})");
  const Note read = TestConfig::LoadData(fallback);
  EXPECT_EQ(read.text, "saved");
  EXPECT_EQ(read.number, 9);
}

TEST_F(StaticConfigTest, SavedTextsShorterThanSixCharactersAreIgnored) {
  // Five characters, one below the limit, so the text is passed over although it is valid JSON;
  // the six characters below are parsed as an empty object.
  Brimel::PlayerPrefsEx::SetString("TestConfig1", "{   }");
  EXPECT_EQ(TestConfig::LoadData(fallback).text, "fallback");
  Brimel::PlayerPrefsEx::SetString("TestConfig1", "{    }");
  EXPECT_EQ(TestConfig::LoadData(fallback).text, "default");  // parsed: construction defaults
}

TEST_F(StaticConfigTest, UnreadableSavedTextGivesTheDefault) {
  LogRecorder log;
  // Long enough to reach the parser, so the failure comes from the bare word and is logged with
  // the key.
  Brimel::PlayerPrefsEx::SetString("TestConfig1", "{\"text\": oops}");
  EXPECT_EQ(TestConfig::LoadData(fallback).text, "fallback");
  EXPECT_TRUE(log.HasError("TestConfig1"));
}

TEST_F(StaticConfigTest, RaisingTheVersionLeavesEarlierSavedDataBehind) {
  Note note;
  note.text = "version one";
  TestConfig::SaveData(note);
  // The version is read at each call, so the key becomes "TestConfig2", where nothing has been
  // saved yet.
  TestConfig::Instance().version = 2;
  EXPECT_EQ(TestConfig::LoadData(fallback).text, "fallback");
  note.text = "version two";
  TestConfig::SaveData(note);
  EXPECT_EQ(TestConfig::LoadData(fallback).text, "version two");
  // The entry of version one is neither moved nor deleted.
  EXPECT_EQ(Brimel::PlayerPrefsEx::GetString("TestConfig1", ""), R"({"text":"version one","number":1})");
}

}  // namespace
