#include "support/ProgressSupport.h"

#include "gameplay/PlayModel.h"
#include "platform/core/StartupHooks.h"
#include "progress/OnlineTimer.h"
#include "progress/Profile.h"
#include "progress/Settings.h"
#include "support/ConfigSupport.h"

namespace testing_support {

void RunStartupHooks() {
  engine::StartupHooks::Run(engine::StartupStage::BeforeSceneLoad);
  engine::StartupHooks::Run(engine::StartupStage::AfterSceneLoad);
}

void Relaunch(TestApp& app) {
  app.Restart();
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
  Kel::Profile::LoadLocal();
}

SavedRecords::~SavedRecords() = default;

}  // namespace testing_support
