// `ringfall-cli analytics`: the per-level table of a small analytics file, and the level funnel it
// draws, read back as pixels: one bar per level and kind, as tall as its count.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Services.h"
#include "platform/sdk/DesktopAnalytics.h"
#include "platform/storage/Files.h"
#include "platform/storage/Paths.h"
#include "services/KelAnalytics.h"
#include "support/Picture.h"
#include "support/ProgramRun.h"
#include "support/TestApp.h"

using namespace testing_support;

namespace {

const std::string kSmall = Fixture("analytics/small.jsonl");

struct Bar {
  int left = 0, right = 0;  // columns, inclusive
  int height = 0;           // the tallest column of the bar, in pixels
};

// The bars of one colour, left to right: runs of neighbouring columns holding that colour.
std::vector<Bar> BarsOf(const Picture& image, uint32_t rgb) {
  std::vector<Bar> bars;
  // Starts at -2, not -1, so that a bar in column 0 still opens a new entry instead of reaching
  // for the back of an empty list.
  int previous = -2;
  for (int x = 0; x < image.width; ++x) {
    // The longest unbroken run of the colour down the column (the legend's swatch is apart from it).
    int count = 0, run = 0;
    for (int y = 0; y < image.height; ++y) {
      const uint8_t* p = image.At(x, y);
      const uint32_t colour = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
      // Any other colour resets the run, so patches in one column are not added up: a 16-pixel
      // swatch above a 60-pixel bar counts as 60, not 76.
      run = colour == rgb ? run + 1 : 0;
      count = std::max(count, run);
    }
    // A bar is more than a legend swatch (16 pixels).
    if (count <= 20) continue;
    // Skipped columns leave `previous` behind, so one empty column is enough to split bars:
    // columns 5, 6 and 8 give the bars 5 to 6 and 8 to 8.
    if (x != previous + 1) bars.push_back({x, x, 0});
    bars.back().right = x;
    bars.back().height = std::max(bars.back().height, count);
    previous = x;
  }
  return bars;
}

TEST(AnalyticsCommandTest, PrintsStartsWinsLossesRevivesAndAdvertsPerLevel) {
  const ProgramRun run = RunProgram("ringfall-cli", "analytics " + kSmall);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("30 event(s) from 2 launch(es)"), std::string::npos) << run.output;
  // Matched as one block, so the column widths and the row order count too: level 10 comes after 2
  // by number, and events outside a level go to the "-" row. The total includes that row, as in
  // banners: 1 + 2 = 3.
  const std::string table =
      "level  starts    wins  losses revives adverts banners\n"
      "    0       1       1       0       0       0       0\n"
      "    1       2       1       1       1       3       1\n"
      "    2       3       1       2       1       2       0\n"
      "   10       1       1       0       0       0       0\n"
      "    -       0       0       0       0       0       2\n"
      "total       7       4       3       2       5       3\n";
  EXPECT_NE(run.output.find(table), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("skipped 2 line(s) that are not analytics events (the first is line 18)"),
            std::string::npos)
      << run.output;
}

TEST(AnalyticsCommandTest, PlotDrawsAStartsAndAWinsBarPerLevelAsTallAsTheirCounts) {
  const std::string folder = MakeTempDir();
  const std::string png = folder + "/funnel.png";
  const ProgramRun run = RunProgram("ringfall-cli", "analytics " + kSmall + " --plot " + png);
  ASSERT_EQ(run.status, 0) << run.output;
  const Picture image = LoadPicture(png);
  ASSERT_GT(image.width, 0);
  EXPECT_GE(image.width, 640);
  EXPECT_GE(image.height, 400);
  const std::vector<Bar> starts = BarsOf(image, 0x4A86E8);
  const std::vector<Bar> wins = BarsOf(image, 0x34B36F);
  // The bars are measured by now, so the folder can go before the assertions below, which may
  // leave the test early.
  RemoveDir(folder);

  // Levels 0, 1, 2 and 10 were started 1, 2, 3 and 1 times and each won once.
  ASSERT_EQ(starts.size(), 4u);
  ASSERT_EQ(wins.size(), 4u);
  // Each level was won once, so a wins bar is one count tall. This gives the pixels per count
  // without the test knowing the plot's scale.
  const int unit = wins[0].height;
  // One count has to be much taller than the 3 pixels of tolerance below, or a wrong count could
  // pass.
  ASSERT_GT(unit, 40);
  const int startCounts[] = {1, 2, 3, 1};
  for (size_t i = 0; i < 4; ++i) {
    // With a unit of 100 pixels, the starts bar of level 2 must be 297 to 303 pixels tall.
    EXPECT_NEAR(starts[i].height, startCounts[i] * unit, 3) << "starts of bar " << i;
    EXPECT_NEAR(wins[i].height, unit, 3) << "wins of bar " << i;
    EXPECT_LT(starts[i].right, wins[i].left) << "the starts bar stands left of its wins bar";
    if (i > 0) {
      EXPECT_LT(wins[i - 1].right, starts[i].left);
    }
  }
}

TEST(AnalyticsCommandTest, ReadsWhatTheGameReportedThroughTheDesktopService) {
  using Kel::KelAnalytics;
  // Declared before the choice that holds its address, so it is destroyed after it.
  engine::DesktopAnalytics desktop;
  const engine::ServiceChoice<engine::AnalyticsSdk> chosen(&desktop);
  TestApp app;
  desktop.Initialize();
  // Shown before any level starts, so this banner belongs to the "-" row. The later events all
  // count for level 4, including the interstitial shown between the loss and the second start: two
  // starts, a win, a loss, a revive from the rewarded success, and two adverts.
  KelAnalytics::Ad::Banner::Showed("main-banner");
  KelAnalytics::Levels::Start("0", "4");
  KelAnalytics::Ad::Rewarded::Showed("prelose");
  KelAnalytics::Ad::Rewarded::Succeeded("prelose");
  KelAnalytics::Levels::Fail("0", "4");
  KelAnalytics::Ad::Interstitial::Showed("lose-interest");
  KelAnalytics::Levels::Start("0", "4");
  KelAnalytics::Levels::Complete("0", "4", 0);
  // The service is still alive here, so its events must already be on disk for another process to
  // read them.
  const ProgramRun run = RunProgram("ringfall-cli", "analytics " + engine::Paths::AnalyticsFile());
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("    4       2       1       1       1       2       0\n"
                            "    -       0       0       0       0       0       1\n"),
            std::string::npos)
      << run.output;
  // No line the service wrote may be one that the command fails to recognise.
  EXPECT_EQ(run.output.find("skipped"), std::string::npos) << run.output;
}

TEST(AnalyticsCommandTest, AFileWithoutLevelsStillGivesATableAndAPicture) {
  const std::string folder = MakeTempDir();
  ASSERT_TRUE(engine::Files::WriteAtomic(folder + "/empty.jsonl", std::string()));
  const ProgramRun run =
      RunProgram("ringfall-cli", "analytics " + folder + "/empty.jsonl --plot " + folder + "/p.png");
  EXPECT_EQ(run.status, 0) << run.output;
  // With no levels to list, the total row is still printed, all zeros.
  EXPECT_NE(run.output.find("total       0       0       0       0       0       0"), std::string::npos)
      << run.output;
  // There are no bars to measure, so only the picture's existence is checked.
  EXPECT_TRUE(engine::Files::Exists(folder + "/p.png"));
  RemoveDir(folder);
}

TEST(AnalyticsCommandTest, AMissingFileFailsWithItsName) {
  const ProgramRun run = RunProgram("ringfall-cli", "analytics /nonexistent/analytics.jsonl");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("analytics: cannot read /nonexistent/analytics.jsonl"), std::string::npos)
      << run.output;
}

}  // namespace
