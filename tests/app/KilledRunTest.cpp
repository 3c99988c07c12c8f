// A run killed without warning keeps what the player earned and bought: `ringfall --headless --autoplay`
// on a fresh profile whose daily chest is due wins levels, buys a hero in the shop, opens a chest board
// and the daily chest, and is then killed with SIGKILL. Each of those was written to disk at once (the
// save that --stats reports follows it before the next attempt), and the next launch holds exactly
// what the run last wrote: every gem, key, hero and boost.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "config/KelConfig.h"
#include "progress/OnlineTimer.h"
#include "progress/Profile.h"
#include "support/ProgramRun.h"
#include "support/ProgressSupport.h"
#include "support/TestApp.h"

using namespace testing_support;

namespace {

constexpr const char* kSavedPrefix = "stats: profile saved: ";

// A saved profile as --stats tells it.
struct Saved {
  int level = 0, gems = 0, keys = 0;
  std::vector<int> heroes, boosts;
};

std::vector<int> Ids(const std::string& text) {
  std::vector<int> ids;
  std::istringstream in(text);
  for (int id; in >> id;) ids.push_back(id);
  return ids;
}

bool ParseSaved(const std::string& text, Saved& saved) {
  static const std::regex form(
      R"(level (\d+), gems (\d+), keys (\d+), hero \d+, boost \d+, heroes([ \d]*), boosts([ \d]*))");
  std::smatch m;
  if (!std::regex_match(text, m, form)) return false;
  saved = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), Ids(m[4]), Ids(m[5])};
  return true;
}

bool Holds(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Makes the daily chest due on a fresh data folder (its countdown ran out a minute ago) and tells what
// a new player starts with.
void MakeTheDailyChestDue(const std::string& dataDir, Saved& start) {
  const SavedRecords saved(dataDir);
  const auto daily = Kel::KelConfig::DailyReward();
  ASSERT_TRUE(daily);
  Brimel::Online::Timer::Set(daily->timerId, static_cast<float>(daily->interval),
                             Brimel::Online::Timer::CurrentSeconds() - daily->interval - 60);
  const auto dynamic = Kel::KelConfig::DynamicData();
  ASSERT_TRUE(dynamic && !dynamic->profilePreset.empty());
  const Kel::Config::ProfilePreset& preset = dynamic->profilePreset.front();
  start = {0, preset.gems, preset.keys, {preset.heroId}, {preset.boostId}};
}

// True when something told at line `at` was written before the next level was won: among the saves
// from the one before the attempt that came before `at` (or what the player started with) to the next
// attempt, two in a row at the same level, the later one showing it (`shows(before, after)`).
template <class Shows>
bool WrittenBeforeTheNextWin(const std::vector<std::string>& lines, size_t at, const Saved& start,
                             Shows shows) {
  size_t from = at, to = at;
  while (from > 0 && lines[from].rfind("level ", 0) != 0) --from;
  while (to < lines.size() && lines[to].rfind("level ", 0) != 0) ++to;
  std::vector<Saved> saves{start};
  for (size_t i = 0; i < to; ++i) {
    Saved saved;
    if (lines[i].rfind(kSavedPrefix, 0) != 0 || !ParseSaved(lines[i].substr(strlen(kSavedPrefix)), saved))
      continue;
    if (i < from)
      saves.front() = saved;
    else
      saves.push_back(saved);
  }
  for (size_t s = 1; s < saves.size(); ++s)
    if (saves[s].level == saves[s - 1].level && shows(saves[s - 1], saves[s])) return true;
  return false;
}

TEST(KilledRun, AKilledRunKeepsEveryGemKeyHeroAndBoostItHadWritten) {
  const std::string dataDir = MakeTempDir();
  Saved start;
  MakeTheDailyChestDue(dataDir, start);

  StartedProgram run =
      StartProgram("ringfall", "--headless --autoplay --levels 60 --stats --data-dir " + dataDir);
  ASSERT_GT(run.pid, 0);
  const auto spentEverything = [](const std::string& out) {
    return out.find("shop: bought hero ") != std::string::npos &&
           out.find("chests: opened ") != std::string::npos && out.find("daily chest: ") != std::string::npos;
  };
  // Read for as long as it takes: the run ends by itself after its attempts.
  std::string output = ReadUntil(run, spentEverything);
  kill(run.pid, SIGKILL);
  const ProgramRun rest = FinishProgram(run);
  output += rest.output;
  ASSERT_TRUE(spentEverything(output)) << "the run bought, opened a board and the daily chest\n" << output;
  EXPECT_EQ(rest.status, -1) << "the run was killed, not ended\n" << output;
  EXPECT_EQ(output.find("autoplay: "), std::string::npos) << "killed before its summary\n" << output;

  // Each purchase and chest was written before the next attempt began.
  const std::vector<std::string> lines = SplitLines(output);
  const std::regex bought(R"(shop: bought hero (\d+) for (\d+))");
  const std::regex daily(R"(daily chest: (\d+) gems.*)");
  Saved last;
  bool anySaved = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::smatch m;
    if (line.rfind(kSavedPrefix, 0) == 0) {
      ASSERT_TRUE(ParseSaved(line.substr(strlen(kSavedPrefix)), last)) << line;
      anySaved = true;
    } else if (std::regex_match(line, m, bought)) {
      const int hero = std::stoi(m[1]), price = std::stoi(m[2]);
      EXPECT_TRUE(WrittenBeforeTheNextWin(lines, i, start,
                                          [&](const Saved& before, const Saved& after) {
                                            return !Holds(before.heroes, hero) && Holds(after.heroes, hero) &&
                                                   after.gems == before.gems - price;
                                          }))
          << "hero " << hero << " for " << price << " was written as it was bought\n"
          << output;
    } else if (line.rfind("chests: opened ", 0) == 0) {
      EXPECT_TRUE(WrittenBeforeTheNextWin(lines, i, start,
                                          [](const Saved& before, const Saved& after) {
                                            return before.keys >= 3 && after.keys < before.keys;
                                          }))
          << "the keys the board took were written\n"
          << output;
    } else if (std::regex_match(line, m, daily)) {
      const int gems = std::stoi(m[1]);
      EXPECT_TRUE(WrittenBeforeTheNextWin(
          lines, i, start,
          [&](const Saved& before, const Saved& after) { return after.gems == before.gems + gems; }))
          << "the daily chest's " << gems << " gems were written as they were paid\n"
          << output;
    }
  }
  ASSERT_TRUE(anySaved) << output;

  // The next launch holds what was last written.
  {
    const SavedRecords saved(dataDir);
    Saved now;
    ASSERT_TRUE(ParseSaved(Kel::Profile::Describe(), now)) << Kel::Profile::Describe();
    // The kill may fall between a save's write and its line: then the launch holds that newer save,
    // which has all the levels, heroes and boosts of the last one told.
    const bool same = now.level == last.level && now.gems == last.gems && now.keys == last.keys &&
                      now.heroes == last.heroes && now.boosts == last.boosts;
    bool newer = now.level >= last.level && now.heroes.size() >= last.heroes.size() &&
                 now.boosts.size() >= last.boosts.size();
    for (const int id : last.heroes) newer = newer && Holds(now.heroes, id);
    for (const int id : last.boosts) newer = newer && Holds(now.boosts, id);
    EXPECT_TRUE(same || newer) << "on disk: " << Kel::Profile::Describe() << "\n" << output;
    EXPECT_GE(now.heroes.size(), 2u) << "the free hero and the one bought";
  }
  RemoveDir(dataDir);
}

}  // namespace
