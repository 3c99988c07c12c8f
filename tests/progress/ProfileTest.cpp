// The profile and settings: the first and second launch, earning and spending, owned items, the save
// moments, the reset, and recovery from a profile file that does not parse.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "config/KelConfig.h"
#include "frame/Core.h"
#include "frame/PlayerPrefsEx.h"
#include "platform/app/Application.h"
#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/StartupHooks.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"
#include "progress/Profile.h"
#include "progress/Settings.h"
#include "support/ConfigSupport.h"
#include "support/ProgressSupport.h"

using Kel::KelConfig;
using Kel::Profile;
using Kel::Settings;
using testing_support::FakeDevice;
using testing_support::TestApp;

namespace {

// Brings up a fake device and app and runs the startup hooks, so every test begins with a launched
// game: session 1, level 1 and no gems. The tests then drive the static Profile and Settings and
// check two places: the values in memory, and what PlayerPrefsEx reads back from storage. Pausing,
// relaunching and explicit saves are what carry changes from the first to the second. The
// beforeRename hook is static too, so the destructor clears it before the app is torn down and
// before another test can trigger it.
struct ProfileTest : ::testing::Test {
  FakeDevice device;
  TestApp app;
  ProfileTest() { testing_support::RunStartupHooks(); }
  ~ProfileTest() override { engine::Files::beforeRename = nullptr; }
};

// The hooks alone leave level 1; StartFirstSession then moves it to 0 and applies the preset.
TEST_F(ProfileTest, AFreshInstallIsSeededFromThePresetOfTheGroup) {
  engine::GameObject* keeper = app.Find("Profile");
  ASSERT_NE(keeper, nullptr);
  EXPECT_NE(keeper->GetComponent<Profile::ProfileMono>(), nullptr);
  EXPECT_TRUE(keeper->IsPersistent());
  EXPECT_EQ(Profile::Sessions(), 1);
  EXPECT_TRUE(Profile::IsFirstSession());
  EXPECT_EQ(Profile::Level(), 1);

  // Groups count from zero, so group 1 takes the second preset: 70 gems, hero 5, boost 6. That
  // preset names no keys, so they end at 0 and not at the first preset's 2.
  ASSERT_TRUE(KelConfig::SetData(
      R"({"profilePreset":[{"gems":10,"keys":2,"heroId":3,"boostId":4},{"gems":70,"heroId":5,"boostId":6}]})"));
  KelConfig::SetGroup(1);
  Profile::StartFirstSession();
  EXPECT_EQ(Profile::Level(), 0);
  EXPECT_EQ(Profile::Gems(), 70);
  EXPECT_EQ(Profile::Keys(), 0);
  EXPECT_EQ(Profile::Hero(), 5);
  EXPECT_EQ(Profile::Boost(), 6);
  // The preset's hero and boost become owned as well as selected.
  EXPECT_EQ(Profile::data.heros, std::vector<int>{5});
  EXPECT_EQ(Profile::data.boosts, std::vector<int>{6});
  // Seeding changes memory only; no profile file exists until a save.
  EXPECT_TRUE(engine::Files::Exists(engine::Paths::PersistentDataPath() + "/" +
                                    Brimel::PlayerPrefsEx::ObjectFileName("Profile.Data")) == false);
}

TEST_F(ProfileTest, TheSecondLaunchIsNoFirstSession) {
  Profile::StartFirstSession();
  const int gems = Profile::Gems();
  testing_support::Relaunch(app);
  EXPECT_EQ(Profile::Sessions(), 2);
  EXPECT_FALSE(Profile::IsFirstSession());
  EXPECT_EQ(Profile::Gems(), gems);
  // On a later launch this call must change nothing: the gems stay as they were and the preset
  // hero is not listed twice.
  Profile::StartFirstSession();
  EXPECT_EQ(Profile::Gems(), gems);
  EXPECT_EQ(Profile::Level(), 0);
  EXPECT_EQ(Profile::data.heros.size(), 1u);
}

// Zero and negative amounts are ignored, so 30 + 0 - 5 still reads 30. Spending more than the
// balance returns false and takes nothing, while spending exactly the balance is allowed and
// leaves 0.
TEST_F(ProfileTest, EarningAndSpending) {
  Profile::EarnGems(30);
  Profile::EarnGems(0);
  Profile::EarnGems(-5);
  EXPECT_EQ(Profile::Gems(), 30);
  EXPECT_FALSE(Profile::SpendGems(31));
  EXPECT_EQ(Profile::Gems(), 30);
  EXPECT_TRUE(Profile::SpendGems(30));
  EXPECT_EQ(Profile::Gems(), 0);

  Profile::EarnKeys(0);
  Profile::EarnKeys(-3);
  EXPECT_EQ(Profile::Keys(), 0);
  Profile::EarnKeys(2);
  EXPECT_TRUE(Profile::SpendKeys(1));
  EXPECT_FALSE(Profile::SpendKeys(2));
  EXPECT_EQ(Profile::Keys(), 1);
}

TEST_F(ProfileTest, OwnedHeroesAndBoostsAreKeptOnceInOrder) {
  Profile::AddHero(4);
  Profile::AddHero(2);
  Profile::AddHero(4);
  EXPECT_EQ(Profile::data.heros, (std::vector<int>{4, 2}));
  // Selecting a hero does not make it owned; only AddHero extends the list.
  Profile::SetHero(9);
  EXPECT_FALSE(Profile::HasHero(9));
  EXPECT_TRUE(Profile::HasHero(2));
  Profile::AddBoost(1);
  Profile::AddBoost(1);
  EXPECT_EQ(Profile::data.boosts, std::vector<int>{1});
  EXPECT_TRUE(Profile::HasBoost(1));
  EXPECT_FALSE(Profile::HasBoost(0));
}

TEST_F(ProfileTest, PauseAndResumeWriteTheSettingsTwiceAndTheProfileOnce) {
  engine::GameObject* object = engine::GameObject::Create("Settings");
  object->AddComponent<Settings>();
  // Static storage lets the lambda reach the map without a capture. It outlives the test, hence
  // the clear before use.
  static std::map<std::string, int> writes;
  writes.clear();
  engine::Files::beforeRename = [](const std::string& temporary) {
    const std::string name = std::filesystem::path(temporary).filename().string();
    // Cuts the temporary file's name at its extension, leaving the encrypted key that the
    // expectations below look up. A key that was never written reads as 0.
    writes[name.substr(0, name.find(".brimel"))]++;
  };
  app.GetEngine().SetPaused(true);
  app.GetEngine().SetPaused(false);
  EXPECT_EQ(writes[Brimel::PlayerPrefsEx::EncryptName("Settings.Data")], 2);
  EXPECT_EQ(writes[Brimel::PlayerPrefsEx::EncryptName("Profile.Data")], 1);
}

TEST_F(ProfileTest, ChangesSinceTheLastPauseLiveInMemoryOnly) {
  Profile::EarnGems(5);
  app.GetEngine().SetPaused(true);
  app.GetEngine().SetPaused(false);
  Profile::EarnGems(7);
  // Reads storage directly, past Profile::data: the 5 saved around the pause are there, the later
  // 7 are not. After the relaunch both add up to 12.
  EXPECT_EQ(Brimel::PlayerPrefsEx::GetObject("Profile.Data", Profile::Data{}).gems, 5);
  testing_support::Relaunch(app);  // a quit saves
  EXPECT_EQ(Profile::Gems(), 12);
}

TEST_F(ProfileTest, ResetLevelsSavesAtOnce) {
  Profile::SetLevel(14);
  // Goes back to level 1, not to the 0 that StartFirstSession sets.
  Profile::ResetLevels();
  EXPECT_EQ(Profile::Level(), 1);
  EXPECT_EQ(Brimel::PlayerPrefsEx::GetObject("Profile.Data", Profile::Data{}).level, 1);
}

TEST_F(ProfileTest, ResetQuitsAndWipesEverything) {
  Profile::EarnGems(40);
  Profile::SaveLocal();
  // Together with the saved profile this fills three kinds of storage, a profile object, a data
  // file and a plain preference, and Reset has to clear them all.
  Brimel::PlayerPrefsEx::SaveData("videos/a.mp4", {1});
  engine::Prefs::SetInt("Vibration.Enabled", 1);
  Profile::Reset();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_FALSE(engine::Prefs::HasKey("Vibration.Enabled"));
  EXPECT_FALSE(Brimel::PlayerPrefsEx::LoadData("videos/a.mp4").has_value());
  EXPECT_EQ(Profile::Gems(), 0);
  const Profile::Data stored = Brimel::PlayerPrefsEx::GetObject("Profile.Data", Profile::Data{});
  EXPECT_EQ(stored.gems, 0);
  EXPECT_EQ(stored.level, 1);
  // One below the 1 that a first launch reports.
  EXPECT_EQ(stored.sessions, 0);
}

TEST_F(ProfileTest, ProfileFileRoundTripsAndDisplays) {
  Profile::EarnGems(12);
  Profile::AddHero(3);
  Profile::data.items.push_back({"starter_pack"});
  ASSERT_TRUE(Profile::SaveLocal());
  // Clears memory so that the values checked below can only come from the file.
  Profile::data = Profile::Data{};
  Profile::LoadLocal();
  EXPECT_EQ(Profile::Gems(), 12);
  EXPECT_EQ(Profile::data.heros, std::vector<int>{3});
  ASSERT_EQ(Profile::data.items.size(), 1u);
  EXPECT_EQ(Profile::data.items[0].sku, "starter_pack");
  // Starts recording after the load, so the last line is the one Display wrote. Gems appear there
  // as a nested object with a value field, not as a bare number.
  testing_support::LogRecorder log;
  Profile::Display();
  ASSERT_FALSE(log.lines.empty());
  EXPECT_NE(log.lines.back().second.find("\"gems\": {\n    \"value\": 12"), std::string::npos)
      << log.lines.back().second;
}

TEST_F(ProfileTest, AProfileThatDoesNotParseIsKeptAsideAndTheGameStartsOnDefaults) {
  Profile::EarnGems(99);
  // The app quits (saving the profile), the file breaks while it is away, and the next launch finds it.
  app.Restart();
  const std::string file =
      engine::Paths::PersistentDataPath() + "/" + Brimel::PlayerPrefsEx::ObjectFileName("Profile.Data");
  // JSON cut off in the middle of the gem count. It is encrypted like a real profile, so
  // decryption succeeds and it is the parser that fails.
  const std::string broken = "{\"obj\":{\"gems\":{\"value\":9";
  ASSERT_TRUE(engine::Files::WriteAtomic(
      file, Brimel::Core::Encrypt(std::vector<uint8_t>(broken.begin(), broken.end()))));
  // Must exist before the hooks run, because the error is logged while they load the profile.
  testing_support::LogRecorder log;
  testing_support::RunStartupHooks();
  EXPECT_TRUE(log.HasError("does not parse"));
  EXPECT_EQ(Profile::Sessions(), 1);
  EXPECT_EQ(Profile::Gems(), 0);
  EXPECT_TRUE(engine::Files::Exists(file + ".corrupt"));
  app.GetEngine().SetPaused(true);  // saving again never touches the kept copy
  const auto bytes = engine::Files::Read(file + ".corrupt");
  ASSERT_TRUE(bytes.has_value());
  const auto kept = Brimel::Core::Decrypt(*bytes);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), broken);
}

TEST_F(ProfileTest, SettingsLoadAndTakeTheirTermsFromTheComponent) {
  Settings::data.vibration = false;
  Settings::data.termsAgree = true;
  Settings::SaveData();
  Settings::data = Settings::Data{};
  engine::GameObject* object = engine::GameObject::Create("Settings");
  // Keeps the object inactive until the terms are filled in, so that activation finds them already
  // set.
  object->SetActive(false);
  auto* settings = object->AddComponent<Settings>();
  settings->terms = "Play fair.";
  object->SetActive(true);
  EXPECT_FALSE(Settings::Vibration());
  EXPECT_TRUE(Settings::TermsAgree());
  EXPECT_EQ(Settings::TermsDescription(), "Play fair.");
  Settings::SetVibration(true);
  app.GetEngine().SetPaused(true);
  EXPECT_TRUE(Brimel::PlayerPrefsEx::GetObject("Settings.Data", Settings::Data{}).vibration);
}

}  // namespace
