// playtest --levels A-B [--runs N] [--skill S] [--jobs J] [--seed N] [--csv OUT] [--plot OUT.png]: plays
// each level N times with the bot that plays like a person (or the holder, or the perfect bot), headless
// and in J processes at once, and prints a line per level
// ("level <n>: <w>/<N> won, <attempts> attempts a win, <s> s an attempt") and a summary. Levels count
// from 1 as the game shows them. The same seed prints the same lines, however many jobs play them.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include <fmt/format.h>

#include "Command.h"
#include "platform/app/AppOptions.h"
#include "platform/storage/Files.h"
#include "playtest/PlaytestPlot.h"
#include "playtest/PlaytestPool.h"

namespace {

// Bounds each range in ParseRange and sizes the table of levels seen in ParseLevels. With the cap
// on runs it limits a request to 1,000,000,000 attempts, which still fits the int totals.
constexpr int kMaxLevel = 100000;
constexpr int kMaxRuns = 10000;

struct Options {
  std::string levels, skill = "0.5", csv, plot;
  int runs = 10;
  // 0 means not chosen: RunPlaytest then takes one process per hardware thread.
  int jobs = 0;
  uint32_t seed = 1;
};

// Returns the exit status for a bad option, so that a check can report and leave in one statement.
int Refuse(const char* option, const char* wanted, const std::string& given) {
  std::fprintf(stderr, "playtest: %s wants %s, not '%s'\n", option, wanted, given.c_str());
  return 2;
}

// Succeeds only if the whole text is a number. "5x" stores 5 and still returns false, so the value
// counts only after a true result.
bool ParseNumber(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// "A-B" or "A", levels from 1.
bool ParseRange(std::string_view text, int& first, int& last) {
  // Splits at the first dash. "-5" leaves nothing before it and fails to parse, while "3--7" reads
  // its end as -7 and fails the order test below.
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    if (!ParseNumber(text, first)) return false;
    last = first;
  } else if (!ParseNumber(text.substr(0, dash), first) || !ParseNumber(text.substr(dash + 1), last)) {
    return false;
  }
  return first >= 1 && last >= first && last <= kMaxLevel;
}

// Ranges joined by commas ("1-30", "5,9,20-25"), each level once, in the order given.
bool ParseLevels(const std::string& text, std::vector<int>& levels) {
  std::string_view rest = text;
  // One slot more than the highest level, so that a level number is its own index.
  std::vector<bool> seen(kMaxLevel + 1, false);
  while (true) {
    const size_t comma = rest.find(',');
    int first = 0, last = 0;
    // Without a comma the count is npos and substr takes all that is left. A trailing comma leaves
    // an empty range, which is refused.
    if (!ParseRange(rest.substr(0, comma), first, last)) return false;
    for (int level = first; level <= last; ++level) {
      // A repeated level refuses the whole list instead of being dropped: "5,3-6" fails at the
      // second 5. Levels added before a failure stay in the vector, so the caller must not use it
      // then.
      if (seen[static_cast<size_t>(level)]) return false;
      seen[static_cast<size_t>(level)] = true;
      levels.push_back(level);
    }
    if (comma == std::string_view::npos) return true;
    rest.remove_prefix(comma + 1);
  }
}

// Runs divided by wins: 4 wins in 10 runs give "2.5". With no win there is no ratio, and a dash
// stands in for it.
std::string AttemptsAWin(int won, int runs) {
  return won > 0 ? fmt::format("{:.1f}", static_cast<double>(runs) / won) : "-";
}

int Won(const playtest::LevelPlay& play) {
  int won = 0;
  for (const auto& a : play.attempts) won += a.won ? 1 : 0;
  return won;
}

std::string LevelLine(const playtest::LevelPlay& play) {
  const int won = Won(play);
  // The share is counted over the attempts that came back, not over the number asked for.
  const int runs = static_cast<int>(play.attempts.size());
  return fmt::format("level {}: {}/{} won, {} attempts a win, {:.1f} s an attempt", play.level, won, runs,
                     AttemptsAWin(won, runs), playtest::MeanSeconds(play));
}

std::string Csv(const std::vector<playtest::LevelPlay>& levels) {
  std::string out =
      "level,max_difficulty,designed,runs,won,win_rate,attempts_a_win,seconds_an_attempt,"
      "seconds_a_win,obstacles,timed_out\n";
  for (const auto& play : levels) {
    const int won = Won(play);
    const int runs = static_cast<int>(play.attempts.size());
    // Sums the time of won attempts alone, for the seconds_a_win column; MeanSeconds supplies the
    // separate seconds_an_attempt column.
    double winSeconds = 0;
    int timedOut = 0;
    for (const auto& a : play.attempts) {
      if (a.won) winSeconds += a.seconds;
      timedOut += a.timedOut ? 1 : 0;
    }
    // The values must stay in the order of the header's eleven columns. 4 wins in 10 runs give a
    // win_rate of 0.400 and attempts_a_win of 2.50; with no win, attempts_a_win and seconds_a_win
    // are left empty. The obstacle total is read from the first attempt.
    out += fmt::format("{},{},{},{},{},{:.3f},{},{:.2f},{},{},{}\n", play.level, play.maxDifficulty,
                       play.designed ? 1 : 0, runs, won, runs ? static_cast<double>(won) / runs : 0,
                       won ? fmt::format("{:.2f}", static_cast<double>(runs) / won) : "",
                       playtest::MeanSeconds(play), won ? fmt::format("{:.2f}", winSeconds / won) : "",
                       play.attempts.empty() ? 0 : play.attempts.front().total, timedOut);
  }
  return out;
}

// Checks every option before anything is played. Returns 2 for a refused option, 1 when playing or
// writing a file fails, and 0 otherwise.
int RunPlaytest(const Options& o) {
  playtest::PoolPlan plan;
  plan.resources = tools::ResourceRoot();
  if (!ParseLevels(o.levels, plan.levels))
    return Refuse("--levels", "A-B, levels from 1 (or levels and ranges joined by commas)", o.levels);
  if (o.runs < 1 || o.runs > kMaxRuns)
    return Refuse("--runs", "a number of runs from 1", std::to_string(o.runs));
  float level = 0;
  bool holds = false;
  if (!engine::ParseBotSkill(o.skill, level, holds))
    return Refuse("--skill", "a skill from 0 to 1, or hold", o.skill);
  if (o.jobs < 0) return Refuse("--jobs", "a number of processes from 1", std::to_string(o.jobs));
  plan.runs = o.runs;
  plan.skill = Kel::BotSkill::Of(level, holds);
  plan.seed = o.seed;
  // hardware_concurrency may return 0 when the count is unknown, so at least one job is used.
  plan.jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

  const auto began = std::chrono::steady_clock::now();
  std::vector<playtest::LevelPlay> levels;
  std::string error;
  // Each level is printed as it is handed over and flushed at once, so progress shows even through
  // a pipe. The copies kept in levels feed the summary, the CSV and the plot.
  const bool played = playtest::PlayLevels(
      plan,
      [&levels](const playtest::LevelPlay& play) {
        std::printf("%s\n", LevelLine(play).c_str());
        std::fflush(stdout);
        levels.push_back(play);
      },
      error);
  if (!played) {
    std::fprintf(stderr, "playtest: %s\n", error.c_str());
    return 1;
  }
  int won = 0, attempts = 0, under = 0;
  double seconds = 0;
  // Points into levels, which no longer grows at this stage. The strict comparison below keeps the
  // earlier level on a tie.
  const playtest::LevelPlay* lowest = nullptr;
  for (const auto& play : levels) {
    won += Won(play);
    attempts += static_cast<int>(play.attempts.size());
    for (const auto& a : play.attempts) seconds += a.seconds;
    // Exactly a quarter does not count as under: 2 wins in 10 do, 3 in 10 do not.
    under += playtest::WinShare(play) < 0.25 ? 1 : 0;
    if (!lowest || playtest::WinShare(play) < playtest::WinShare(*lowest)) lowest = &play;
  }
  const std::string& range = o.levels;
  // Rates are taken over all attempts together. Levels won 10/10 and 2/10 give 12/20, 60%, 1.7
  // attempts a win and one level under 25%. The conditions keep an empty result from dividing by
  // zero.
  const std::string summary = fmt::format(
      "playtest: levels {} at skill {}, {} runs each, seed {}: {}/{} won ({:.0f}%), {} attempts a win, "
      "{:.1f} s "
      "an attempt; {} level(s) under 25%, the lowest level {} ({:.0f}%)",
      range, plan.skill.Name(), plan.runs, plan.seed, won, attempts, attempts ? 100.0 * won / attempts : 0,
      AttemptsAWin(won, attempts), attempts ? seconds / attempts : 0, under, lowest ? lowest->level : 0,
      lowest ? 100 * playtest::WinShare(*lowest) : 0);
  std::printf("%s\n", summary.c_str());
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // Wall time and job count vary between runs, so they go to stderr and leave stdout the same for
  // the same seed.
  std::fprintf(stderr, "playtest: played %d attempts in %.0f s on %d jobs\n", attempts, wall, plan.jobs);
  // Both files are written after the summary is out, so a failed write loses no printed result. A
  // failed CSV also ends the command before the plot.
  if (!o.csv.empty() && !engine::Files::WriteAtomic(o.csv, Csv(levels), &error)) {
    std::fprintf(stderr, "playtest: cannot write %s: %s\n", o.csv.c_str(), error.c_str());
    return 1;
  }
  if (!o.plot.empty()) {
    // The caption reuses the summary without its "playtest: " prefix, by cutting just past the
    // first colon and space.
    const playtest::PlotPicture picture =
        playtest::DrawPlaytest(levels, fmt::format("Playtest: skill {}, levels {}", plan.skill.Name(), range),
                               summary.substr(summary.find(": ") + 2));
    if (!engine::Files::WriteAtomic(o.plot, picture.png, &error)) {
      std::fprintf(stderr, "playtest: cannot write %s: %s\n", o.plot.c_str(), error.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace

RINGFALL_CLI_COMMAND(
    "playtest", "play levels many times with a bot that plays like a person and print how often it wins",
    [](CLI::App& app) -> std::function<int()> {
      // Shared with the returned action, since parsing fills the options only after this function
      // has returned. The defaults shown in the help come from the initialisers in Options.
      auto o = std::make_shared<Options>();
      app.add_option("--levels", o->levels, "the levels to play, A-B counted from 1 as the game shows them")
          ->required();
      app.add_option("--runs", o->runs, "attempts at each level")->capture_default_str();
      app.add_option("--skill", o->skill,
                     "the bot's skill from a beginner (0) to the perfect bot (1), or 'hold' for a player who "
                     "only holds")
          ->capture_default_str();
      app.add_option("--jobs", o->jobs, "processes playing at once (all cores by default)");
      app.add_option("--seed", o->seed, "the seed of the attempts' draws")->capture_default_str();
      app.add_option("--csv", o->csv, "also write the results per level to this CSV file");
      app.add_option("--plot", o->plot, "also draw win rate and seconds an attempt per level into this PNG");
      return [o] { return RunPlaytest(*o); };
    });
