// `ringfall-cli playtest` and `ringfall --autoplay --bot-skill` on the shipped content, as separate
// processes: the seeds make runs repeatable, the holder loses early, an average player wins the first
// levels, and bad options get one line.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TestApp.h"

namespace {

using testing_support::ProgramRun;
using testing_support::RunProgram;
using testing_support::SplitLines;

struct LevelLine {
  int level = 0, won = 0, runs = 0;
};

// The per-level lines of a playtest, in order ("level 3: 2/2 won, ...").
std::vector<LevelLine> LevelLines(const std::string& output) {
  const std::regex line(R"(level (\d+): (\d+)/(\d+) won, .*)");
  std::vector<LevelLine> levels;
  for (const std::string& text : SplitLines(output)) {
    std::smatch m;
    if (std::regex_match(text, m, line))
      levels.push_back({std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])});
  }
  return levels;
}

// The lines a run prints of its own (attempts, shopping, chests, the summary), not the log's.
std::vector<std::string> PlayLines(const std::string& output) {
  std::vector<std::string> lines;
  for (const std::string& text : SplitLines(output))
    if (!text.empty() && text[0] != '[') lines.push_back(text);
  return lines;
}

ProgramRun Playtest(const std::string& arguments) {
  return RunProgram("ringfall-cli", "playtest " + arguments, "timeout 300");
}

TEST(PlaytestCommand, TwoRunsWithTheSameSeedPrintTheSameLevelLines) {
  // Two jobs hand the levels out in whatever order the workers finish; the lines come back in order.
  const std::string arguments = "--levels 3-6 --runs 3 --skill 0.5 --seed 9 --jobs 2";
  const ProgramRun first = Playtest(arguments);
  const ProgramRun second = Playtest(arguments);
  ASSERT_EQ(first.status, 0) << first.output;
  ASSERT_EQ(second.status, 0) << second.output;
  std::vector<std::string> a, b;
  for (const std::string& line : SplitLines(first.output))
    if (line.rfind("level ", 0) == 0) a.push_back(line);
  for (const std::string& line : SplitLines(second.output))
    if (line.rfind("level ", 0) == 0) b.push_back(line);
  ASSERT_EQ(a.size(), 4u) << first.output;
  EXPECT_EQ(a, b);
}

TEST(PlaytestCommand, TheHolderLosesALevelByLevelFifteen) {
  const ProgramRun run = Playtest("--levels 1-15 --runs 2 --skill hold --jobs 2");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<LevelLine> levels = LevelLines(run.output);
  ASSERT_EQ(levels.size(), 15u) << run.output;
  int lostPastTen = 0;
  for (const LevelLine& level : levels)
    if (level.level > 10) lostPastTen += level.runs - level.won;
  EXPECT_GT(lostPastTen, 0) << run.output;
}

TEST(PlaytestCommand, AnAveragePlayerWinsTheFirstTenLevelsNineTimesInTen) {
  const ProgramRun run = Playtest("--levels 1-10 --runs 3 --skill 0.5 --jobs 2");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<LevelLine> levels = LevelLines(run.output);
  ASSERT_EQ(levels.size(), 10u) << run.output;
  int won = 0, runs = 0;
  for (const LevelLine& level : levels) {
    won += level.won;
    runs += level.runs;
  }
  EXPECT_GE(won * 10, runs * 9) << run.output;
}

TEST(PlaytestCommand, BadOptionsAreRefusedInOneLine) {
  for (const char* arguments :
       {"--levels 0-3", "--levels 5-2", "--levels 2,2", "--levels 1-x", "--levels 1-3 --runs 0",
        "--levels 1-3 --skill 1.5", "--levels 1-3 --skill holder"}) {
    SCOPED_TRACE(arguments);
    const ProgramRun run = Playtest(arguments);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(PlayLines(run.output).size(), 1u) << run.output;
    EXPECT_EQ(LevelLines(run.output).size(), 0u) << run.output;
  }
}

TEST(BotSeedRun, TwoAutoplayRunsWithTheSameBotSeedPrintTheSameLines) {
  std::vector<std::string> lines[2];
  for (std::vector<std::string>& printed : lines) {
    const std::string dataDir = testing_support::MakeTempDir();
    const ProgramRun run = RunProgram("ringfall",
                                      "--headless --autoplay --levels 6 --bot-skill 0.5 --bot-seed 11 "
                                      "--data-dir " +
                                          dataDir,
                                      "timeout 120");
    testing_support::RemoveDir(dataDir);
    ASSERT_EQ(run.status, 0) << run.output;
    printed = PlayLines(run.output);
  }
  ASSERT_GE(lines[0].size(), 7u);  // six attempts and the summary
  EXPECT_EQ(lines[0], lines[1]);
}

}  // namespace
