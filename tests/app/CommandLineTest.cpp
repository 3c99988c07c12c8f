// The `ringfall` program itself: headless runs, --stats, --help and the no-display fallback.
#include <gtest/gtest.h>

#include <regex>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "support/ProgramRun.h"
#include "support/TestApp.h"

namespace {

using testing_support::ProgramRun;
using testing_support::SplitLines;

// A run of `ringfall` on a fresh data folder (unless the arguments name one), with a home folder of its
// own: whatever a run would write into the player's folder lands there.
struct CommandLineRun : ProgramRun {
  bool wroteHome = false;  // something appeared in the home folder
};

CommandLineRun RunCommandLine(const std::string& arguments, const std::string& environment = "") {
  const std::string dataDir = testing_support::MakeTempDir();
  const std::string home = testing_support::MakeTempDir("ringfall-home");
  const std::string data =
      arguments.find("--data-dir") == std::string::npos ? "--data-dir " + dataDir + " " : "";
  CommandLineRun run;
  static_cast<ProgramRun&>(run) = testing_support::RunProgram(
      "ringfall", data + arguments, "env HOME=" + home + " XDG_DATA_HOME=" + home + "/share " + environment);
  run.wroteHome = !std::filesystem::is_empty(home);
  testing_support::RemoveDir(dataDir);
  testing_support::RemoveDir(home);
  return run;
}

TEST(CommandLine, HeadlessRunPrintsTheStatsLine) {
  const ProgramRun run = RunCommandLine("--headless --frames 30 --stats");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("stats: frames 30, first frame "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("peak memory"), std::string::npos);
}

// The start-up's two figures, each once, as they happen: the loading screen's designed wait, then the
// home screen's first frame, counted from the process start and so including the wait.
TEST(CommandLine, StatsTellTheStartUpWaitAndTheHomeScreensFirstFrame) {
  const ProgramRun run = RunCommandLine("--headless --frames 300 --stats");
  ASSERT_EQ(run.status, 0) << run.output;
  std::smatch wait, shown;
  ASSERT_TRUE(std::regex_search(run.output, wait, std::regex(R"(\nstats: start-up wait ([0-9.]+) ms\n)")))
      << run.output;
  ASSERT_TRUE(
      std::regex_search(run.output, shown, std::regex(R"(\nstats: main screen first frame ([0-9.]+) ms\n)")))
      << run.output;
  EXPECT_LT(wait.position(), shown.position());
  EXPECT_GE(std::stod(shown[1]), std::stod(wait[1]));
  EXPECT_EQ(run.output.find("main screen first frame", shown.position() + shown.length()), std::string::npos)
      << "told once";
}

// A window run that gets no window plays its frames headless, and says why in one line: no display at
// all, or one whose video driver opens no GL window (SDL's dummy driver). The stats tell a headless run
// by the draw calls it leaves out.
TEST(CommandLine, NoWindowFallsBackToHeadlessInOneLine) {
  struct Case {
    const char* environment;
    const char* line;
  };
  const Case cases[] = {
      {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
       "ringfall: no display found, running headless\n"},
      {"env DISPLAY=:none SDL_VIDEODRIVER=dummy", "ringfall: the window could not open, running headless\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunCommandLine("--frames 3 --stats", c.environment);
    EXPECT_EQ(run.status, 0) << c.environment << "\n" << run.output;
    EXPECT_NE(run.output.find(c.line), std::string::npos) << c.environment << "\n" << run.output;
    EXPECT_NE(run.output.find("stats: frames 3,"), std::string::npos) << c.environment << "\n" << run.output;
    EXPECT_EQ(run.output.find("draw calls"), std::string::npos) << c.environment << "\n" << run.output;
  }
}

// The end of a run goes on past a screenshot it cannot write (a headless run draws none): the game
// still saves, the stats are still told, and the exit code is 1.
TEST(CommandLine, AScreenshotThatFailsStillEndsTheRunInFull) {
  const std::string folder = testing_support::MakeTempDir("ringfall-screenshot");
  const std::string shot = folder + "/shot.png";
  const ProgramRun run = RunCommandLine("--headless --frames 3 --stats --screenshot " + shot, "timeout 30");
  EXPECT_EQ(run.status, 1) << run.output;
  const size_t refused = run.output.find("error: Renderer: no screenshot of a headless run (" + shot + ")\n");
  const size_t saved = run.output.find("stats: profile saved: level 1");
  const size_t told = run.output.find("stats: frames 3,");
  ASSERT_NE(refused, std::string::npos) << run.output;
  ASSERT_NE(saved, std::string::npos) << run.output;
  ASSERT_NE(told, std::string::npos) << run.output;
  EXPECT_LT(refused, saved) << run.output;
  EXPECT_LT(saved, told) << run.output;
  EXPECT_FALSE(std::filesystem::exists(shot));
  testing_support::RemoveDir(folder);
}

// A window run on a machine without a sound card (a card index that does not exist stands in for one):
// the sound library and ALSA below it have a lot to say, the player needs our one line.
TEST(CommandLine, NoSoundDeviceGivesOneWarningAndNothingFromTheSoundLibrary) {
  const ProgramRun run = RunCommandLine(
      "--frames 3", "env -u ALSOFT_LOGLEVEL SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=alsa ALSA_CARD=99");
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string warning = "Audio: no sound device; sounds are mixed and dropped\n";
  const size_t at = run.output.find(warning);
  ASSERT_NE(at, std::string::npos) << run.output;
  EXPECT_EQ(run.output.find(warning, at + 1), std::string::npos) << run.output;
  for (const char* noise : {"ALSA", "AL lib", "ALSOFT"})
    EXPECT_EQ(run.output.find(noise), std::string::npos) << run.output;
}

TEST(CommandLine, HelpListsEveryOption) {
  const ProgramRun run = RunCommandLine("--help");
  for (const char* option :
       {"--headless", "--frames", "--fixed-dt", "--size", "--data-dir", "--resources", "--scene",
        "--screenshot", "--stats", "--config-url", "--fps", "--ad-fill-rate", "--ad-load-delay",
        "--ad-interstitial-cap", "--level", "--autoplay", "--levels", "--msaa"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
  EXPECT_NE(run.output.find("a negative N"), std::string::npos) << run.output;
}

// Each bad value, option or word stops the run before it starts, with one line naming the option and
// the problem, and exit code 2: nothing is written anywhere. A value that slipped through would run for
// ever (or reach an out-of-range cast, or write into the player's own folder), so every run is bounded.
// In the arguments, {file} is a file and {none} a path where nothing is.
TEST(CommandLine, MalformedOrOutOfRangeValuesAreRefusedInOneLine) {
  struct Case {
    const char* arguments;
    const char* option;  // what the line names first
    const char* says = "wants";
  };
  const Case cases[] = {
      {"--frames 99999999999999999999", "--frames"},
      {"--frames 12abc", "--frames"},
      {"--frames 1e3", "--frames"},
      {"--frames ''", "--frames"},
      {"--frames=", "--frames"},
      {"--size 10x10junk", "--size"},
      {"--size 0x10", "--size"},
      {"--size 10", "--size"},
      {"--fixed-dt nan", "--fixed-dt"},
      {"--fixed-dt inf", "--fixed-dt"},
      {"--fixed-dt -0.5", "--fixed-dt"},
      {"--fixed-dt 1e300", "--fixed-dt"},
      {"--fixed-dt 0.1s", "--fixed-dt"},
      {"--fixed-dt ''", "--fixed-dt"},
      {"--fps -1", "--fps"},
      {"--fps 60.5", "--fps"},
      {"--fps 100000", "--fps"},
      {"--ad-fill-rate 1.5", "--ad-fill-rate"},
      {"--ad-fill-rate -0.1", "--ad-fill-rate"},
      {"--ad-fill-rate nan", "--ad-fill-rate"},
      {"--ad-fill-rate half", "--ad-fill-rate"},
      {"--ad-fill-rate ''", "--ad-fill-rate"},
      {"--ad-load-delay -1", "--ad-load-delay"},
      {"--ad-load-delay 61", "--ad-load-delay"},
      {"--ad-load-delay inf", "--ad-load-delay"},
      {"--ad-load-delay ''", "--ad-load-delay"},
      {"--ad-interstitial-cap -5", "--ad-interstitial-cap"},
      {"--ad-interstitial-cap 3601", "--ad-interstitial-cap"},
      {"--ad-interstitial-cap soon", "--ad-interstitial-cap"},
      {"--ad-interstitial-cap ''", "--ad-interstitial-cap"},
      {"--level -1", "--level"},
      {"--level 0", "--level"},
      {"--level 2.5", "--level"},
      {"--level ten", "--level"},
      {"--level ''", "--level"},
      {"--msaa 3", "--msaa"},
      {"--autoplay --levels 0", "--levels"},
      {"--autoplay --levels five", "--levels"},
      {"--autoplay --levels ''", "--levels"},  // would play for ever
      {"--levels 3", "--levels"},              // a number of attempts means nothing without the bot
      {"--autoplay --bot-skill 1.5", "--bot-skill"},
      {"--autoplay --bot-skill -0.1", "--bot-skill"},
      {"--autoplay --bot-skill nan", "--bot-skill"},
      {"--autoplay --bot-skill holder", "--bot-skill"},
      {"--autoplay --bot-skill ''", "--bot-skill"},
      {"--bot-skill 0.5", "--bot-skill", "wants --autoplay beside it"},
      {"--autoplay --bot-seed -1", "--bot-seed"},
      {"--autoplay --bot-seed 4294967296", "--bot-seed"},
      {"--autoplay --bot-seed seven", "--bot-seed"},
      {"--bot-seed 7", "--bot-seed", "wants --autoplay beside it"},
      {"--resources ''", "--resources"},
      {"--resources {none}", "--resources"},
      {"--resources {file}", "--resources"},
      {"--screenshot ''", "--screenshot"},
      {"--config-url ''", "--config-url"},
      {"--data-dir ''", "--data-dir"},  // would be the player's own folder
      {"--data-dir {file}", "--data-dir"},
      {"--data-dir {file}/below", "--data-dir", "cannot make"},
      {"--data-dir {none} --fps -1", "--fps"},  // every number is read before a folder is made
      {"--scene ''", "--scene"},
      {"--scene NoSuchScene", "--scene"},
      {"--scene Main --scene Main", "--scene", "is given more than once"},
      {"--level", "--level"},  // the value is missing at the end
      {"--no-such-option", "--no-such-option", "is not an option"},
      {"stray", "'stray'", "is neither an option nor the value of one"},
  };
  const std::string folder = testing_support::MakeTempDir("ringfall-command-line");
  const std::string file = folder + "/a-file";
  ASSERT_TRUE(std::ofstream(file) << "not a folder");
  for (const Case& c : cases) {
    std::string arguments = c.arguments;
    for (const auto& [mark, path] :
         {std::pair<std::string, std::string>{"{file}", file}, {"{none}", folder + "/none"}})
      if (const size_t at = arguments.find(mark); at != std::string::npos)
        arguments.replace(at, mark.size(), path);
    const bool framesCase = std::string(c.option) == "--frames";
    const CommandLineRun run = RunCommandLine(
        std::string("--headless") + (framesCase ? "" : " --frames 2") + " " + arguments, "timeout 30");
    EXPECT_EQ(run.status, 2) << arguments << "\n" << run.output;
    EXPECT_EQ(run.output.rfind(std::string("ringfall: ") + c.option + " " + c.says, 0), 0u)
        << arguments << "\n"
        << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << arguments << "\n" << run.output;
    EXPECT_FALSE(run.wroteHome) << arguments;
  }
  EXPECT_FALSE(std::filesystem::exists(folder + "/none"));
  testing_support::RemoveDir(folder);
}

TEST(CommandLine, ValuesInRangeAreTaken) {
  const ProgramRun run = RunCommandLine(
      "--headless --frames 3 --fixed-dt 0.5 --size 64x48 --fps 0 --stats --ad-fill-rate 0.5 --ad-load-delay "
      "2 --ad-interstitial-cap 0 --level 7 --autoplay --msaa 2",
      "timeout 30");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("stats: frames 3,"), std::string::npos) << run.output;
}

// The level preview builds the stack the level inspector prints for the same level (the preview counts
// from 1 as the game names levels, the inspector from 0).
TEST(CommandLine, TheLevelPreviewShowsTheLevelItIsGiven) {
  const ProgramRun inspected = testing_support::RunProgram("ringfall-cli", "level 37 --json");
  ASSERT_EQ(inspected.status, 0) << inspected.output;
  const nlohmann::json level = nlohmann::json::parse(inspected.output);
  const ProgramRun run =
      RunCommandLine("--headless --frames 3 --scene LevelPreview --level 38", "timeout 30");
  EXPECT_EQ(run.status, 0) << run.output;
  const std::string expected = "ShowcaseLevel: Level 38 (index 37, theme " + level["theme"].dump() + "), " +
                               std::to_string(level["obstacles"].size() - 1) + " obstacles, colours Colors_";
  EXPECT_NE(run.output.find(expected), std::string::npos) << expected << run.output;
}

TEST(CommandLine, AnUnknownSceneIsRefusedWithTheScenesThereAre) {
  const CommandLineRun run = RunCommandLine("--headless --frames 3 --scene NoSuchScene");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(SplitLines(run.output).size(), 1u) << run.output;
  for (const char* scene : {"Main", "Showcase", "PlayLevel", "LevelPreview"})
    EXPECT_NE(run.output.find(std::string(" ") + scene + ","), std::string::npos) << scene << "\n"
                                                                                  << run.output;
  EXPECT_NE(run.output.find(", not 'NoSuchScene'\n"), std::string::npos) << run.output;
}

}  // namespace
