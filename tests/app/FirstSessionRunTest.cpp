// Two runs of `ringfall` on one data folder: a first session that quits during the start-up wait still
// leaves the new player's preset to the next run.
#include <gtest/gtest.h>

#include <string>

#include "config/KelConfig.h"
#include "progress/Profile.h"
#include "support/ConfigSupport.h"
#include "support/ProgramRun.h"
#include "support/ProgressSupport.h"
#include "support/TestApp.h"

using namespace testing_support;

namespace {

TEST(FirstSessionRun, AFirstRunShorterThanTheStartUpWaitLeavesThePresetToTheNextRun) {
  const std::string dataDir = MakeTempDir();
  for (const char* frames : {"30", "300"}) {  // half a second, then five seconds of fixed steps
    const ProgramRun run =
        RunProgram("ringfall", std::string("--headless --frames ") + frames + " --data-dir " + dataDir);
    ASSERT_EQ(run.status, 0) << run.output;
  }
  {
    const SavedRecords saved(dataDir);
    const auto preset = Kel::KelConfig::ProfilePreset();
    EXPECT_EQ(Kel::Profile::Sessions(), 2);
    EXPECT_GT(preset->gems, 0);
    EXPECT_EQ(Kel::Profile::Gems(), preset->gems);
    EXPECT_TRUE(Kel::Profile::HasHero(preset->heroId));
    EXPECT_EQ(Kel::Profile::Hero(), preset->heroId);
  }
  RemoveDir(dataDir);
}

}  // namespace
