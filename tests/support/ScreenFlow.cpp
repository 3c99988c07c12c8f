#include "support/ScreenFlow.h"

#include <fstream>
#include <sstream>

#include "frame/GameManager.h"
#include "gameplay/PlayModel.h"
#include "platform/reflect/Fields.h"
#include "screens/Game.h"
#include "screens/boot/KelGame.h"
#include "screens/main/State_Main.h"
#include "screens/rateus/Rateus.h"
#include "screens/win/State_Win.h"
#include "support/GameLaunch.h"
#include "support/NetworkSteps.h"
#include "support/ProgressSupport.h"

namespace testing_support {

ENGINE_DEFINE_TYPE(State_FixturePlaying, "State_FixturePlaying") {}
ENGINE_DEFINE_TYPE(Popup_FixtureSettings, "Popup_FixtureSettings") {}
ENGINE_DEFINE_TYPE(Popup_FixtureShop, "Popup_FixtureShop") {}
ENGINE_DEFINE_TYPE(Popup_FixtureOpenChest, "Popup_FixtureOpenChest") {}
ENGINE_DEFINE_TYPE(Popup_FixtureLose, "Popup_FixtureLose") {}

namespace {

// The real home screen, its links pointed at the stand-ins.
std::string LinkedMainTemplate() {
  std::ifstream file(RealResources() + "/Menus/State_Main.json");
  std::stringstream text;
  text << file.rdbuf();
  std::string json = text.str();
  const std::string component = "{ \"$type\": \"State_Main\",";
  const auto at = json.find(component);
  // Without the marker the template goes back unchanged. Otherwise the links go in right after the
  // type, and their closing comma joins them to the fields that follow.
  if (at == std::string::npos) return json;
  json.insert(at + component.size(),
              " \"playingState\": \"State_FixturePlaying\", \"settingsPopup\": \"Popup_FixtureSettings\","
              " \"shopPopup\": \"Popup_FixtureShop\", \"chestPopup\": \"Popup_FixtureOpenChest\","
              " \"losePopup\": \"Popup_FixtureLose\",");
  return json;
}

}  // namespace

ScreenFlow::ScreenFlow()
    : app((overlay.Replace("Menus/State_Main.json", LinkedMainTemplate()),
           TestApp::Options{overlay.Folder()})) {
  network.ScriptLoads(kRewardedZone, std::vector<FakeAdNetwork::Load>(20, FakeAdNetwork::Load::Fill));
}

ScreenFlow::~ScreenFlow() = default;

void ScreenFlow::Boot() {
  ASSERT_TRUE(LaunchGame(app));
  booted = true;
  // Rated already, so no rate-us prompt comes over the flows under test (a test of the prompt clears it).
  Kel::Rateus::SetCurrent(5);
  StepNetworked(app, 2.5f);
  ASSERT_NE(Main(), nullptr);
}

Kel::State_Main* ScreenFlow::Main() const {
  // The cast gives null while another screen is current, which is how tests tell the screens
  // apart.
  return dynamic_cast<Kel::State_Main*>(Current());
}

Kel::State_Win* ScreenFlow::Win() const {
  return dynamic_cast<Kel::State_Win*>(Current());
}

Brimel::GameState* ScreenFlow::Current() const {
  return Kel::Game::Instance()->CurrentState();
}

Brimel::GameState* ScreenFlow::TopPopup() const {
  return Kel::Game::Instance()->CurrentPopup();
}

void ScreenFlow::StartPlaying() {
  ASSERT_TRUE(ui.PressOn(std::string(kMain) + "/StartArea"));
  ui.ReleaseAt({10, 10});
  ASSERT_NE(dynamic_cast<State_FixturePlaying*>(Current()), nullptr);
}

void ScreenFlow::WinWith(int collected) {
  StartPlaying();
  // Set before the win callback runs, so the count is in place when the win is handled.
  Kel::PlayModel::stats.grabGems = collected;
  // An unset callback fails the test here instead of being called.
  ASSERT_TRUE(Kel::PlayModel::onWin);
  Kel::PlayModel::onWin([this] { exited = true; });
  app.Step();
}

}  // namespace testing_support
