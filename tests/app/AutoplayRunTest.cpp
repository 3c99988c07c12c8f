// `ringfall --headless --autoplay --levels N` on a fresh data folder: the bot plays N attempts through the
// real screens (adverts from the fourth level on included), prints one line for each and a summary,
// exits 0, the analytics file tells each attempt's start and end once, and the profile on disk has moved
// on by the levels it won.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "progress/Profile.h"
#include "support/ProgramRun.h"
#include "support/ProgressSupport.h"
#include "support/ResourceOverlay.h"
#include "support/TestApp.h"

using namespace testing_support;

namespace {

struct Attempt {
  int level = 0;
  bool won = false;
  int broken = 0;
  int total = 0;
  long frames = 0;
};

TEST(AutoplayRun, PlaysTheAttemptsAskedForAndLeavesTheProfileAdvanced) {
  constexpr int kAttempts = 5;
  const std::string dataDir = MakeTempDir();
  // Every advert request fills, so the interstitials of the fourth and fifth wins do cover the game.
  const ProgramRun run = RunProgram("ringfall",
                                    "--headless --autoplay --levels " + std::to_string(kAttempts) +
                                        " --ad-fill-rate 1 --data-dir " + dataDir,
                                    "timeout 120");
  ASSERT_EQ(run.status, 0) << run.output;

  const std::regex attemptLine(R"(level (\d+): (won|lost), (\d+)/(\d+) obstacles, (\d+) frames)");
  const std::regex summaryLine(R"(autoplay: (\d+) played, (\d+) won, (\d+) lost)");
  std::vector<Attempt> attempts;
  std::vector<std::string> summaries;
  for (const std::string& line : SplitLines(run.output)) {
    std::smatch m;
    if (std::regex_match(line, m, attemptLine)) {
      attempts.push_back({std::stoi(m[1]), m[2] == "won", std::stoi(m[3]), std::stoi(m[4]), std::stol(m[5])});
      EXPECT_TRUE(summaries.empty()) << "an attempt after the summary: " << line;
    } else if (std::regex_match(line, m, summaryLine)) {
      summaries.push_back(line);
    } else {
      EXPECT_EQ(line.rfind("level ", 0), std::string::npos) << "a malformed attempt line: " << line;
      EXPECT_EQ(line.rfind("autoplay:", 0), std::string::npos) << "a malformed summary: " << line;
    }
  }
  ASSERT_EQ(attempts.size(), static_cast<size_t>(kAttempts)) << run.output;
  int won = 0;
  int expectedLevel = 1;  // a fresh profile starts on the game's "Level 1"
  for (const Attempt& attempt : attempts) {
    EXPECT_EQ(attempt.level, expectedLevel) << run.output;
    EXPECT_GT(attempt.total, 0);
    EXPECT_GT(attempt.frames, 0);
    if (attempt.won) {
      EXPECT_EQ(attempt.broken, attempt.total) << "a win breaks every obstacle";
      ++won;
      ++expectedLevel;
    } else {
      EXPECT_LT(attempt.broken, attempt.total);
    }
  }
  ASSERT_EQ(summaries.size(), 1u) << run.output;
  EXPECT_EQ(summaries[0], "autoplay: " + std::to_string(kAttempts) + " played, " + std::to_string(won) +
                              " won, " + std::to_string(kAttempts - won) + " lost");
  EXPECT_GE(won, 3) << "the bot wins the first levels\n" << run.output;

  std::ifstream analytics(dataDir + "/analytics.jsonl");
  const std::string events((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
  EXPECT_NE(events.find(R"("action":"show","type":"interstitial")"), std::string::npos)
      << "an interstitial covered the game and the bot closed it";
  // One start for every attempt and one end: a funnel read from the file is the one played.
  const auto progressions = [&events](const std::string& status) {
    const std::string field = R"("kind":"progression","fields":{"status":")" + status + '"';
    int count = 0;
    for (size_t at = events.find(field); at != std::string::npos; at = events.find(field, at + 1)) ++count;
    return count;
  };
  EXPECT_EQ(progressions("start"), kAttempts);
  EXPECT_EQ(progressions("complete"), won);
  EXPECT_EQ(progressions("fail"), kAttempts - won);
  {
    const SavedRecords saved(dataDir);
    EXPECT_EQ(Kel::Profile::Level(), won) << "every win is kept on disk";
  }
  RemoveDir(dataDir);
}

// A player who wins most levels buys a first skin within the first twenty: the bot, winning, goes into
// the shop after a win once its gems pay for the cheapest skin it lacks, buys it there, and says so.
// Every win pays at least 20 gems (the level reward's first pack always gives 20 to 40), so the 50 gems
// a new player starts with reach the cheapest skin's 250 by the tenth win at the latest; the rolls
// (gems in the level, keys for the chest board) bring it sooner.
TEST(AutoplayRun, TheBotBuysAFirstSkinInTheShopWithinTheFirstTwentyLevels) {
  const std::string dataDir = MakeTempDir();
  const ProgramRun run =
      RunProgram("ringfall", "--headless --autoplay --levels 20 --data-dir " + dataDir, "timeout 120");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::regex boughtLine(R"(shop: bought hero (\d+) for (\d+))");
  const std::regex wonLine(R"(level (\d+): won, .*)");
  int lastWon = 0, wins = 0, firstLevel = 0, winsBeforeFirst = 0, firstHero = -1, firstPrice = 0, bought = 0;
  for (const std::string& line : SplitLines(run.output)) {
    std::smatch m;
    if (std::regex_match(line, m, wonLine)) {
      lastWon = std::stoi(m[1]);
      ++wins;
    } else if (std::regex_match(line, m, boughtLine)) {
      if (bought++ == 0) {
        firstLevel = lastWon;
        winsBeforeFirst = wins;
        firstHero = std::stoi(m[1]);
        firstPrice = std::stoi(m[2]);
      }
      EXPECT_GT(lastWon, 0) << "a purchase follows a win: " << line;
    }
  }
  ASSERT_GE(bought, 1) << run.output;
  EXPECT_GT(firstLevel, 0);
  EXPECT_LE(firstLevel, 20);
  EXPECT_GE(winsBeforeFirst, 1);
  EXPECT_LE(winsBeforeFirst, 10) << run.output;
  EXPECT_GT(firstHero, 0);
  EXPECT_GT(firstPrice, 0);
  {
    const SavedRecords saved(dataDir);
    EXPECT_TRUE(Kel::Profile::HasHero(firstHero)) << "the purchase is kept on disk";
  }
  RemoveDir(dataDir);
}

// A win screen whose button the bot does not know (renamed, though it still works for a person): the
// bot waits on it until the watchdog ends the run, which exits with 1 after the summary.
TEST(AutoplayRun, AScreenTheBotCannotLeaveEndsTheRunWithExitCode1) {
  ResourceOverlay overlay;
  std::ifstream in(RINGFALL_SOURCE_RESOURCES "/Menus/State_Win.json");
  std::string win((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"#Buttons/Next:", "#Buttons/Onward:"},
                                 {"\"name\": \"Next\"", "\"name\": \"Onward\""}}) {
    const size_t at = win.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    win.replace(at, from.size(), to);
  }
  overlay.Replace("Menus/State_Win.json", win);
  const std::string dataDir = MakeTempDir();
  const ProgramRun run = RunProgram(
      "ringfall",
      "--headless --autoplay --levels 3 --resources " + overlay.Folder() + " --data-dir " + dataDir,
      "timeout 120");
  RemoveDir(dataDir);
  EXPECT_EQ(run.status, 1) << run.output;
  const std::vector<std::string> lines = SplitLines(run.output);
  std::vector<std::string> told;
  for (const std::string& line : lines)
    if (line.rfind("level ", 0) == 0 || line.rfind("autoplay:", 0) == 0) told.push_back(line);
  ASSERT_EQ(told.size(), 3u) << run.output;
  EXPECT_EQ(told[0].rfind("level 1: won, ", 0), 0u) << told[0];
  EXPECT_EQ(told[1], "autoplay: stuck on State_Win for 3601 frames");
  EXPECT_EQ(told[2], "autoplay: 1 played, 1 won, 0 lost");
}

}  // namespace
