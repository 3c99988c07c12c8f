/*
 * Puts process-wide game state back to its starting values, so one test process can act out
 * several launches. ForgetProgressState clears memory, and the relaunch and saved-record helpers
 * use it around an app whose data folder is kept.
 */
#include "support/ProgressSupport.h"

#include "gameplay/PlayModel.h"
#include "platform/core/StartupHooks.h"
#include "progress/OnlineTimer.h"
#include "progress/Profile.h"
#include "progress/Settings.h"
#include "support/ConfigSupport.h"

namespace testing_support {

void ForgetProgressState() {
  ForgetConfigState();
  Kel::Profile::data = Kel::Profile::Data{};
  Kel::Settings::data = Kel::Settings::Data{};
  Brimel::Online::Timer::data.clear();
  Brimel::Online::Timer::deltaTime = 0;
  // The attempt's record, which a reset keeps its reward in: a home screen that finds one left there
  // counts a rewarded return.
  Kel::PlayModel::Reset();
  Kel::PlayModel::result = {};
  Kel::PlayModel::boostId = 0;
  Kel::PlayModel::themeId = 0;
}

void RunStartupHooks() {
  engine::StartupHooks::Run(engine::StartupStage::BeforeSceneLoad);
  engine::StartupHooks::Run(engine::StartupStage::AfterSceneLoad);
}

void Relaunch(TestApp& app) {
  app.Restart();
  // Comes after the restart, whose quit saves the old records, and before the hooks, which must
  // start from blank ones.
  ForgetProgressState();
  RunStartupHooks();
}

namespace {

TestApp::Options KeptFolder(const std::string& dataDir) {
  TestApp::Options options;
  options.dataDir = dataDir;
  options.keepDataDir = true;
  return options;
}

}  // namespace

SavedRecords::SavedRecords(const std::string& dataDir) : app(KeptFolder(dataDir)) {
  ForgetProgressState();
  Kel::Profile::LoadLocal();
}

// The body runs before the app member is destroyed.
SavedRecords::~SavedRecords() {
  ForgetProgressState();
}

}  // namespace testing_support
