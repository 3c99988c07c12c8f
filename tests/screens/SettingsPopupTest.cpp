// The settings popup on the real game object, opened through the screen stack as the home screen opens
// it: each switch sets its setting, writes it at once and the sound, music and vibrator follow; the
// terms show in a message; a code typed before that turns debug mode on only when its digest is the
// configured one; the back key and the close button close it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "config/KelConfig.h"
#include "devtools/Console.h"
#include "frame/Core.h"
#include "frame/MonoEx.h"
#include "frame/PlayerPrefsEx.h"
#include "frame/Popup_Confirm.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "progress/Settings.h"
#include "screens/Game.h"
#include "screens/settings/Popup_Settings.h"
#include "services/AudioManager.h"
#include "support/ConfigSupport.h"
#include "support/FakeVibrator.h"
#include "support/GameLaunch.h"
#include "support/ProgressSupport.h"
#include "support/ResourceOverlay.h"
#include "support/TestApp.h"
#include "support/UiDriver.h"

using Brimel::AudioManager;
using Kel::Game;
using Kel::KelConfig;
using Kel::Popup_Settings;
using Kel::Settings;
using namespace testing_support;

namespace {

constexpr const char* kSettings = "Game/Canvas/Popup_Settings";
constexpr const char* kMusic = "Game/Canvas/Popup_Settings/Panel/Music/Switch";
constexpr const char* kSound = "Game/Canvas/Popup_Settings/Panel/Sound/Switch";
constexpr const char* kVibration = "Game/Canvas/Popup_Settings/Panel/Vibration/Switch";
constexpr const char* kTerms = "Game/Canvas/Popup_Settings/Panel/Terms";
constexpr const char* kCode = "Game/Canvas/Popup_Settings/Panel/Code";
constexpr const char* kMessage = "Game/Canvas/Popup_Confirm";
// A code of the tests' own: the tests configure its digest, so the developers' real code (of which the
// shipped configuration holds only the digest) is written nowhere.
constexpr const char* kDeveloperCode = "tower-debug-test";

void ConfigureTheTestCode() {
  KelConfig::Instance().developerCodeDigest =
      Brimel::MonoEx::ComputeMD5(kDeveloperCode, Brimel::Core::Salt());
}

class SettingsPopupTest : public ::testing::Test {
 protected:
  SettingsPopupTest() : app(TestApp::Options{overlay.Folder()}) {}
  // Tests change the loaded configuration; the next test in this process loads it afresh.
  void SetUp() override { Launch(); }
  // The game started and past its loading, with the home screen open.
  void Launch() {
    ASSERT_TRUE(LaunchGame(app));
    app.StepSeconds(2.5f);
    ASSERT_NE(Game::Instance()->CurrentState(), nullptr);
  }
  // Opens the popup as the home screen's settings button does, and lets it come in.
  Popup_Settings* Open() {
    Popup_Settings* popup = Game::Instance()->OpenPopup<Popup_Settings>();
    app.StepSeconds(1.1f);
    return popup;
  }
  engine::Toggle* Switch(const char* path) {
    engine::GameObject* object = app.Find(path);
    return object ? object->GetComponent<engine::Toggle>() : nullptr;
  }
  // Types into the code field as a player does: a tap to focus it, then the keys.
  void EnterCode(const std::string& code) {
    ASSERT_TRUE(ui.TapOn(kCode));
    if (!code.empty()) ui.Type(code);
    ASSERT_EQ(app.Find(kCode)->GetComponent<engine::InputField>()->text, code);
  }
  std::string MessageText() {
    engine::GameObject* label = app.Find(std::string(kMessage) + "/Panel/Message");
    return label ? label->GetComponent<engine::Text>()->text : std::string("(no message)");
  }

  FakeDevice device;
  FakeVibrator vibrator;
  ResourceOverlay overlay{"screens"};
  TestApp app;
  UiDriver ui{app};
};

TEST_F(SettingsPopupTest, TheMusicSwitchSetsTheVolumeToNothingThenToFullAndThePlayingTrackFollows) {
  AudioManager::SetMusicVolume(40);
  AudioManager::PlayMusic(0, 1, 0, 0);
  app.Step(2);
  engine::AudioSource* track = AudioManager::currentSource.source.Get();
  ASSERT_NE(track, nullptr);
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Switch(kMusic)->IsOn());  // any volume above 0 shows as on

  ASSERT_TRUE(ui.TapOn(kMusic));
  EXPECT_FALSE(Switch(kMusic)->IsOn());
  EXPECT_EQ(AudioManager::MusicVolume(), 0);
  EXPECT_FLOAT_EQ(track->Volume(), 0);
  ASSERT_TRUE(ui.TapOn(kMusic));
  EXPECT_TRUE(Switch(kMusic)->IsOn());
  EXPECT_EQ(AudioManager::MusicVolume(), 100);  // full, whatever it was before
  EXPECT_FLOAT_EQ(track->Volume(), 0.5f);
}

TEST_F(SettingsPopupTest, TheSoundSwitchSilencesTheEffectsThroughTheListener) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Switch(kSound)->IsOn());
  ASSERT_TRUE(ui.TapOn(kSound));
  EXPECT_EQ(AudioManager::SoundVolume(), 0);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0);
  EXPECT_EQ(AudioManager::MusicVolume(), 100) << "music is switched on its own";
  ASSERT_TRUE(ui.TapOn(kSound));
  EXPECT_EQ(AudioManager::SoundVolume(), 100);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1);
}

TEST_F(SettingsPopupTest, TheVibrationSwitchSetsTheSettingAndBuzzesOnlyWhenSwitchedOn) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(Switch(kVibration)->IsOn());
  vibrator.calls.clear();  // the ball bouncing on the home screen buzzes while vibration is on
  ASSERT_TRUE(ui.TapOn(kVibration));
  EXPECT_FALSE(Settings::Vibration());
  EXPECT_TRUE(vibrator.calls.empty()) << "switched off, nothing buzzes, not even the bouncing ball";
  ASSERT_TRUE(ui.TapOn(kVibration));
  EXPECT_TRUE(Settings::Vibration());
  // The vibrator cancels what runs, then gives the short buzz that confirms the choice (the ball's
  // bounces may buzz after it).
  ASSERT_GE(vibrator.calls.size(), 2u);
  EXPECT_EQ(std::vector<FakeVibrator::Call>(vibrator.calls.begin(), vibrator.calls.begin() + 2),
            (std::vector<FakeVibrator::Call>{{"cancel", 0, 0}, {"vibrate", 40, 0}}));
}

TEST_F(SettingsPopupTest, EverySwitchIsWrittenAtOnceAndShownSoAfterARestart) {
  ASSERT_NE(Open(), nullptr);
  for (const char* path : {kMusic, kSound, kVibration}) ASSERT_TRUE(ui.TapOn(path));

  // On disk before any pause or quit: a crash now keeps the choices.
  {
    engine::PreferenceStore onDisk(engine::Paths::PreferencesFile());
    EXPECT_EQ(onDisk.GetInt("GameSettings.MusicVolume", -1), 0);
    EXPECT_EQ(onDisk.GetInt("GameSettings.SoundVolume", -1), 0);
  }
  Settings::Data fresh;
  EXPECT_FALSE(Brimel::PlayerPrefsEx::GetObject(Settings::kKey, fresh).vibration);

  app.Restart();
  Launch();
  EXPECT_FALSE(Settings::Vibration());
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0);
  ASSERT_NE(Open(), nullptr);
  EXPECT_FALSE(Switch(kMusic)->IsOn());
  EXPECT_FALSE(Switch(kSound)->IsOn());
  EXPECT_FALSE(Switch(kVibration)->IsOn());
}

TEST_F(SettingsPopupTest, TermsShowTheTermsTextWithOnlyAnOkButtonOverThePopup) {
  Popup_Settings* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(Settings::TermsDescription().empty()) << "the scene's Settings object sets the terms";
  ASSERT_TRUE(ui.ClickButton(kTerms));
  auto* message = dynamic_cast<Brimel::Popup_Confirm*>(Game::Instance()->CurrentPopup());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(MessageText(), Settings::TermsDescription());
  EXPECT_TRUE(app.Find(std::string(kMessage) + "/Panel/Ok")->ActiveSelf());
  EXPECT_FALSE(app.Find(std::string(kMessage) + "/Panel/Cancel")->ActiveSelf());

  app.StepSeconds(1.1f);
  ASSERT_TRUE(ui.ClickButton(std::string(kMessage) + "/Panel/Ok"));
  EXPECT_EQ(Game::Instance()->CurrentPopup(), popup) << "the settings stay open below the message";
  EXPECT_FALSE(KelConfig::DebugMode());
}

struct CodeCase {
  const char* name;
  std::string code;
  bool accepted;
};
void PrintTo(const CodeCase& c, std::ostream* os) {
  *os << c.name;
}

class DeveloperCodeTest : public SettingsPopupTest, public ::testing::WithParamInterface<CodeCase> {
 protected:
  void SetUp() override {
    SettingsPopupTest::SetUp();
    ConfigureTheTestCode();
  }
};

TEST_P(DeveloperCodeTest, TheTermsButtonTurnsDebugModeOnOnlyForTheDevelopersCode) {
  ASSERT_NE(Open(), nullptr);
  ASSERT_FALSE(KelConfig::DebugMode());
  EnterCode(GetParam().code);
  ASSERT_TRUE(ui.ClickButton(kTerms));

  EXPECT_EQ(KelConfig::DebugMode(), GetParam().accepted);
  EXPECT_EQ(Brimel::Console::Enabled(), GetParam().accepted) << "the console follows debug mode";
  // The terms show whatever the field holds, and nothing else tells the player.
  EXPECT_EQ(MessageText(), Settings::TermsDescription());
  EXPECT_NE(dynamic_cast<Brimel::Popup_Confirm*>(Game::Instance()->CurrentPopup()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, DeveloperCodeTest,
    ::testing::Values(CodeCase{"Empty", "", false}, CodeCase{"Wrong", "tower-debug-tests", false},
                      CodeCase{"OtherCase", "TOWER-DEBUG-TEST", false},
                      CodeCase{"TrailingSpace", std::string(kDeveloperCode) + " ", false},
                      CodeCase{"TheDevelopersCode", kDeveloperCode, true}),
    [](const ::testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsPopupTest, TheCodeIsCheckedAgainstTheConfiguredDigest) {
  KelConfig& config = KelConfig::Instance();
  ASSERT_EQ(config.developerCodeDigest.size(), 32u);  // the shipped digest
  EXPECT_FALSE(Popup_Settings::IsDeveloperCode(kDeveloperCode));
  ConfigureTheTestCode();
  EXPECT_TRUE(Popup_Settings::IsDeveloperCode(kDeveloperCode));

  // Where another digest is configured, another code opens debug mode and the shipped one no longer does.
  config.developerCodeDigest = Brimel::MonoEx::ComputeMD5("open sesame", Brimel::Core::Salt());
  EXPECT_TRUE(Popup_Settings::IsDeveloperCode("open sesame"));
  EXPECT_FALSE(Popup_Settings::IsDeveloperCode(kDeveloperCode));
  // The digest is upper-case hexadecimal; written any other way it matches nothing, nor does an empty one.
  std::string lower = config.developerCodeDigest;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  config.developerCodeDigest = lower;
  EXPECT_FALSE(Popup_Settings::IsDeveloperCode("open sesame"));
  config.developerCodeDigest.clear();
  EXPECT_FALSE(Popup_Settings::IsDeveloperCode(""));

  config.developerCodeDigest = Brimel::MonoEx::ComputeMD5("open sesame", Brimel::Core::Salt());
  ASSERT_NE(Open(), nullptr);
  EnterCode("open sesame");
  ASSERT_TRUE(ui.ClickButton(kTerms));
  EXPECT_TRUE(KelConfig::DebugMode());
}

struct CloseCase {
  const char* name;
  bool backKey;  // else the close button
};
void PrintTo(const CloseCase& c, std::ostream* os) {
  *os << c.name;
}

class SettingsCloseTest : public SettingsPopupTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SettingsCloseTest, ThePopupClosesAndLeavesTheHomeScreen) {
  Brimel::GameState* home = Game::Instance()->CurrentState();
  Popup_Settings* popup = Open();
  ASSERT_NE(popup, nullptr);
  if (GetParam().backKey) {
    ui.PressBack();
  } else {
    ASSERT_TRUE(ui.ClickButton(std::string(kSettings) + "/Panel/Close"));
  }
  EXPECT_EQ(Game::Instance()->CurrentPopup(), nullptr);
  EXPECT_EQ(Game::Instance()->CurrentState(), home);
  app.StepSeconds(1);
  EXPECT_EQ(app.Find(kSettings), nullptr) << "destroyed once hidden";
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsCloseTest,
                         ::testing::Values(CloseCase{"BackKey", true}, CloseCase{"CloseButton", false}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
