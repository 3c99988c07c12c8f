#include "platform/app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/app/AppPathChecks.h"

namespace engine {

namespace {

// The longest fixed step: beyond a minute a step is no longer a frame.
constexpr double kMaxFixedDt = 60.0;
constexpr int kMaxFps = 1000;
constexpr int kMaxWindowSide = 16384;
// The longest advert load delay: a network slower than a minute never answers in play.
// The longest interstitial cap: an hour between two interstitials is as good as none at all.
constexpr float kMaxAdLoadDelay = 60.0f;
constexpr float kMaxAdInterstitialCap = 3600.0f;
constexpr int kMaxLevel = 1'000'000;

// What each option that takes a value wants, for the line that refuses one.
struct Wanted {
  std::string_view option, wanted;
};
constexpr Wanted kWanted[] = {
    {"--frames", "a whole number of frames"},
    {"--fixed-dt", "seconds from 0 to 60"},
    {"--fps", "frames a second from 0 (uncapped) to 1000"},
    {"--size", "WxH, for example 720x1280"},
    {"--data-dir", "a folder"},
    {"--resources", "a resource folder"},
    {"--scene", "a scene name"},
    {"--screenshot", "a PNG file to write"},
    {"--msaa", "0, 2, 4 or 8 samples"},
    {"--level", "a level number from 1"},
    {"--levels", "a number of attempts from 1"},
    {"--bot-skill", "a skill from 0 to 1, or hold"},
    {"--bot-seed", "a whole number from 0"},
    {"--config-url", "the address of a configuration server"},
    {"--ad-fill-rate", "a share from 0 to 1"},
    {"--ad-load-delay", "seconds from 0 to 60"},
    {"--ad-interstitial-cap", "seconds from 0 to 3600"},
};

std::string WantedBy(std::string_view option) {
  for (const Wanted& w : kWanted)
    if (w.option == option) return std::string(w.wanted);
  return "a value";
}

// The whole text as one number of type T; trailing text, overflow and a missing number all fail.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
  // from_chars takes no leading space or plus sign and stops at the first character it cannot use.
  // "12x" therefore stores 12 in `value` but still returns false, because `next` is not at the
  // end.
  const char* end = text.data() + text.size();
  const auto [next, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && next == end;
}

// Splits at the first lowercase 'x': "720x1280" gives 720 and 1280. "720x" fails on its empty
// height and "720x1280x2" on the text left after 1280. Either output may already be changed when
// this returns false.
bool ParseSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseWhole(text.substr(0, x), width) && ParseWhole(text.substr(x + 1), height) && width > 0 &&
         height > 0 && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

// Every refusal is one line on stderr and exit code 2.
bool Refuse(int& exitCode, const std::string& problem) {
  std::fprintf(stderr, "ringfall: %s\n", problem.c_str());
  exitCode = 2;
  return false;
}

bool RefuseValue(int& exitCode, std::string_view option, const std::string& given) {
  return Refuse(exitCode, std::string(option) + " wants " + WantedBy(option) + ", not '" + given + "'");
}

// The text of an option that takes a value, and whether the command line gave it.
struct OptionText {
  std::string value;
  CLI::Option* option = nullptr;
  bool Given() const { return option && option->count() > 0; }
};

// CLI11's refusals in our one-line form: a value missing at the end, an option given twice.
std::string ParseProblem(const CLI::ParseError& error, const CLI::App& app) {
  const std::string what = error.what();
  for (const CLI::Option* option : app.get_options()) {
    const std::string name = option->get_name();
    if (name.empty() || what.rfind(name + ":", 0) != 0) continue;
    if (option->count() > 1) return name + " is given more than once";
    return name + " wants " + WantedBy(name) + " after it";
  }
  return what;
}

// A word the options did not take.
std::string ExtraProblem(const std::string& word) {
  if (word.size() > 1 && word[0] == '-') return word + " is not an option (ringfall --help lists them)";
  return "'" + word + "' is neither an option nor the value of one (ringfall --help lists them)";
}

// A number option: given, it must read whole and pass `fits`; not given, `target` keeps its default.
template <class T, class Fits>
bool ReadNumber(int& exitCode, std::string_view option, const OptionText& text, T& target, Fits fits) {
  if (!text.Given()) return true;
  T value{};
  if (!ParseWhole(text.value, value) || !fits(value)) return RefuseValue(exitCode, option, text.value);
  target = value;
  return true;
}

// The same for a number whose absence means "unset".
template <class T, class Fits>
bool ReadOptionalNumber(int& exitCode, std::string_view option, const OptionText& text,
                        std::optional<T>& target, Fits fits) {
  T value{};
  if (!ReadNumber(exitCode, option, text, value, fits)) return false;
  if (text.Given()) target = value;
  return true;
}

// Text options that must not be empty when given (an empty folder or file name would mean another one).
bool CheckNotEmpty(int& exitCode, std::string_view option, const OptionText& text) {
  return !text.Given() || !text.value.empty() || RefuseValue(exitCode, option, text.value);
}

// An option that takes a value, read into `text`; `typeName` names the value in the help.
constexpr bool kShowDefault = true;
void Declare(CLI::App& app, OptionText& text, const char* name, const char* help,
             const char* typeName = nullptr, bool showDefault = false) {
  text.option = app.add_option(name, text.value, help);
  if (typeName) text.option->type_name(typeName);
  if (showDefault) text.option->capture_default_str();
}

struct OptionTexts {
  OptionText frames, fixedDt, fps, size, msaa, level, levels, botSkill, botSeed, adFillRate, adLoadDelay,
      adInterstitialCap;
  OptionText dataDir, resources, scene, screenshot, configUrl;
};

// The defaults the help shows beside the options that take text.
void ShowDefaults(OptionTexts& t, const AppOptions& o) {
  t.size.value = std::to_string(o.width) + "x" + std::to_string(o.height);
  t.fps.value = std::to_string(o.fps);
  t.scene.value = o.scene;
}

// The run itself: its window, its frames and their time, its folders and files, what it tells at exit.
void DeclareRunOptions(CLI::App& app, OptionTexts& t, AppOptions& o) {
  app.add_flag("--headless", o.headless, "run without a window: null renderer and audio, fixed time step");
  Declare(app, t.frames, "--frames",
          "quit after N frames; a negative N (the default, -1) runs until the window closes", "N");
  Declare(app, t.fixedDt, "--fixed-dt",
          "advance game and real time by S seconds each frame (repeatable runs), 0 to 60", "S");
  Declare(app, t.fps, "--fps", "show at most N frames a second in a window; 0 runs uncapped (benchmarks)",
          "N", kShowDefault);
  Declare(app, t.size, "--size", "window size", "WxH", kShowDefault);
  Declare(app, t.dataDir, "--data-dir", "folder for preferences, saves, caches and the log");
  Declare(app, t.resources, "--resources", "resource folder");
  Declare(app, t.scene, "--scene", "first scene (a resource under Scenes/)", nullptr, kShowDefault);
  Declare(app, t.screenshot, "--screenshot", "write the last frame to this PNG file at exit");
  app.add_flag("--stats", o.stats,
               "print frames, first-frame time, frame times, draw calls and peak memory at exit");
  app.add_flag("--physics-debug", o.physicsDebug, "draw the colliders' outlines (F2 toggles them)");
  Declare(app, t.msaa, "--msaa",
          "samples a pixel for smooth edges in a window (0, 2, 4 or 8; 0 is off); 4 by default, none in a "
          "browser on a screen of pixel ratio 2 or more",
          "N");
}

// The game the run plays: its level, the bot, the configuration server, the advert network's stand-in.
void DeclareGameOptions(CLI::App& app, OptionTexts& t, AppOptions& o) {
  Declare(app, t.level, "--level",
          "the level the PlayLevel and LevelPreview scenes start on, from 1 (the game's 'Level 1')", "N");
  app.add_flag("--autoplay", o.autoplay,
               "a bot plays like a person: it presses, lifting over death zones, and goes through the "
               "screens");
  Declare(app, t.levels, "--levels",
          "with --autoplay: play N attempts from the profile's level, print a line for each and a summary, "
          "then quit (exit code 1 when one got stuck)",
          "N");
  Declare(app, t.botSkill, "--bot-skill",
          "with --autoplay: how well the bot plays, from a beginner (0) to the perfect bot (1, the default), "
          "or 'hold' for a player who never lifts the finger",
          "S");
  Declare(app, t.botSeed, "--bot-seed",
          "with --autoplay: the seed of the bot's and the game's draws, for repeatable runs", "N");
  Declare(app, t.configUrl, "--config-url", "base address of the configuration server for this run");
  Declare(app, t.adFillRate, "--ad-fill-rate",
          "share of advert requests the desktop advert network fills, 0 to 1 (default 0.9)", "R");
  Declare(app, t.adLoadDelay, "--ad-load-delay",
          "seconds the desktop advert network takes to answer a request, 0 to 60 (default 1.5)", "S");
  Declare(
      app, t.adInterstitialCap, "--ad-interstitial-cap",
      "least seconds between two interstitials of the desktop advert network, 0 (none) to 3600 (default 60)",
      "S");
}

// CLI11 reads the words into the texts and flags; --help, its refusals and a word no option took end
// the run here.
bool ReadWords(CLI::App& app, int argc, char** argv, int& exitCode) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help
    exitCode = app.exit(e);
    return false;
  } catch (const CLI::ParseError& e) {
    return Refuse(exitCode, ParseProblem(e, app));
  }
  if (const std::vector<std::string> extras = app.remaining(); !extras.empty())
    return Refuse(exitCode, ExtraProblem(extras.front()));
  return true;
}

// How many frames, the time each one steps, how many a second a window shows, how smooth their edges.
bool ReadFrameNumbers(const OptionTexts& t, AppOptions& o, int& exitCode) {
  return ReadNumber(exitCode, "--frames", t.frames, o.frames, [](long) { return true; }) &&
         ReadNumber(exitCode, "--fixed-dt", t.fixedDt, o.fixedDt,
                    [](double s) { return std::isfinite(s) && s >= 0 && s <= kMaxFixedDt; }) &&
         ReadNumber(exitCode, "--fps", t.fps, o.fps, [](int n) { return n >= 0 && n <= kMaxFps; }) &&
         ReadOptionalNumber(exitCode, "--msaa", t.msaa, o.msaa,
                            [](int n) { return n == 0 || n == 2 || n == 4 || n == 8; });
}

// The advert network's stand-in: unset numbers keep its own defaults.
bool ReadAdvertNumbers(const OptionTexts& t, AppOptions& o, int& exitCode) {
  return ReadOptionalNumber(exitCode, "--ad-fill-rate", t.adFillRate, o.adFillRate,
                            [](float r) { return r >= 0 && r <= 1; }) &&
         ReadOptionalNumber(exitCode, "--ad-load-delay", t.adLoadDelay, o.adLoadDelay,
                            [](float s) { return s >= 0 && s <= kMaxAdLoadDelay; }) &&
         ReadOptionalNumber(exitCode, "--ad-interstitial-cap", t.adInterstitialCap, o.adInterstitialCap,
                            [](float s) { return s >= 0 && s <= kMaxAdInterstitialCap; });
}

// The first level, and the attempts the bot plays (a number of attempts means nothing without it).
bool ReadLevelNumbers(const OptionTexts& t, AppOptions& o, int& exitCode) {
  const auto isLevel = [](int n) { return n >= 1 && n <= kMaxLevel; };
  if (!ReadOptionalNumber(exitCode, "--level", t.level, o.level, isLevel) ||
      !ReadNumber(exitCode, "--levels", t.levels, o.levels, isLevel))
    return false;
  return !t.levels.Given() || o.autoplay || Refuse(exitCode, "--levels wants --autoplay beside it");
}

// How well the bot plays and the seed of its draws; both mean nothing without --autoplay.
bool ReadBotOptions(const OptionTexts& t, AppOptions& o, int& exitCode) {
  if (t.botSkill.Given() && !ParseBotSkill(t.botSkill.value, o.botSkill, o.botHolds))
    return RefuseValue(exitCode, "--bot-skill", t.botSkill.value);
  if (!ReadOptionalNumber(exitCode, "--bot-seed", t.botSeed, o.botSeed, [](uint32_t) { return true; }))
    return false;
  for (const OptionText* given : {&t.botSkill, &t.botSeed})
    if (given->Given() && !o.autoplay)
      return Refuse(exitCode, given->option->get_name() + " wants --autoplay beside it");
  return true;
}

bool ReadSize(const OptionTexts& t, AppOptions& o, int& exitCode) {
  return !t.size.Given() || ParseSize(t.size.value, o.width, o.height) ||
         RefuseValue(exitCode, "--size", t.size.value);
}

// The folders and files the run reads and writes, checked before anything starts.
bool ReadPaths(const OptionTexts& t, AppOptions& o, int& exitCode) {
  const std::pair<const OptionText*, std::string*> paths[] = {{&t.dataDir, &o.dataDir},
                                                              {&t.resources, &o.resources},
                                                              {&t.scene, &o.scene},
                                                              {&t.screenshot, &o.screenshot},
                                                              {&t.configUrl, &o.configUrl}};
  for (const auto& [text, target] : paths) {
    if (!CheckNotEmpty(exitCode, text->option->get_name(), *text)) return false;
    if (text->Given()) *target = text->value;
  }
  std::string problem;
  if (t.dataDir.Given()) problem = DataDirProblem(o.dataDir);
  if (problem.empty()) problem = ResourcesProblem(o.resources);
  if (problem.empty()) problem = SceneProblem(o.resources, o.scene);
  return problem.empty() || Refuse(exitCode, problem);
}

}  // namespace

bool ParseBotSkill(std::string_view text, float& skill, bool& holds) {
  if (text == "hold") {
    skill = 0;
    holds = true;
    return true;
  }
  float value = 0;
  if (!ParseWhole(text, value) || !(value >= 0 && value <= 1)) return false;
  skill = value;
  holds = false;
  return true;
}

// The options declared, the words read, then what they give: the numbers first, then the folders and
// files, which are looked at (and the data folder made) only once every number has been taken.
bool ParseAppOptions(int argc, char** argv, AppOptions& o, int& exitCode) {
  CLI::App app{
      "Ringfall: smash the ball down through the turning tower.\n"
      "Hold the mouse button (or a finger) to fall; Escape is the back key."};
  // Words the options do not take are refused below, in our own words.
  app.allow_extras();
  OptionTexts t;
  ShowDefaults(t, o);
  DeclareRunOptions(app, t, o);
  DeclareGameOptions(app, t, o);
  return ReadWords(app, argc, argv, exitCode) && ReadFrameNumbers(t, o, exitCode) &&
         ReadAdvertNumbers(t, o, exitCode) && ReadLevelNumbers(t, o, exitCode) &&
         ReadBotOptions(t, o, exitCode) && ReadSize(t, o, exitCode) && ReadPaths(t, o, exitCode);
}

}  // namespace engine
