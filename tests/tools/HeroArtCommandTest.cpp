// `ringfall-cli heroart`: the committed skin and effect art is what the tool makes today, and the tool
// names a file that went stale.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/ProgramRun.h"
#include "support/TestApp.h"

namespace {

TEST(HeroArtCommand, TheCommittedArtIsCurrent) {
  const testing_support::ProgramRun run = testing_support::RunProgram("ringfall-cli", "heroart --check");
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST(HeroArtCommand, NamesAStaleFileAndWritesItAgain) {
  // A copy of the tree with one splat painted over.
  const std::string dir = testing_support::MakeTempDir();
  namespace fs = std::filesystem;
  fs::copy(testing_support::RealResources(), dir, fs::copy_options::recursive);
  const std::string splat = dir + "/Game/HeroArt/Lava/Splash.png";
  fs::resize_file(splat, 10);
  const auto check = testing_support::RunProgram("ringfall-cli", "--resources " + dir + " heroart --check");
  EXPECT_NE(check.status, 0);
  EXPECT_NE(check.output.find("stale: Game/HeroArt/Lava/Splash.png"), std::string::npos) << check.output;
  const auto write = testing_support::RunProgram("ringfall-cli", "--resources " + dir + " heroart");
  EXPECT_EQ(write.status, 0) << write.output;
  EXPECT_EQ(testing_support::RunProgram("ringfall-cli", "--resources " + dir + " heroart --check").status, 0);
  testing_support::RemoveDir(dir);
}

}  // namespace
