// `ringfall --headless --autoplay --levels N` on a fresh data folder: the bot plays N attempts through the
// real screens (adverts from the fourth level on included), prints one line for each and a summary,
// exits 0, and the profile on disk has moved on by the levels it won.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "progress/Profile.h"
#include "support/ProgramRun.h"
#include "support/ProgressSupport.h"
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

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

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
  for (const std::string& line : Lines(run.output)) {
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
  {
    TestApp::Options options;
    options.dataDir = dataDir;
    options.keepDataDir = true;
    TestApp app(options);
    ForgetProgressState();
    Kel::Profile::LoadLocal();
    EXPECT_EQ(Kel::Profile::Level(), won) << "every win is kept on disk";
    ForgetProgressState();
  }
  RemoveDir(dataDir);
}

}  // namespace
