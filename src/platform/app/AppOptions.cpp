#include "platform/app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace engine {

namespace {

// The longest fixed step: beyond a minute a step is no longer a frame.
constexpr double kMaxFixedDt = 60.0;
constexpr int kMaxFps = 1000;
constexpr int kMaxWindowSide = 16384;
// The longest advert load delay: a network slower than a minute never answers in play.
constexpr float kMaxAdLoadDelay = 60.0f;
constexpr long kMaxLevel = 1'000'000;

// The whole text as one number of type T; trailing text, overflow and a missing number all fail.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
  const char* end = text.data() + text.size();
  const auto [next, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && next == end;
}

bool ParseSize(std::string_view text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseWhole(text.substr(0, x), width) && ParseWhole(text.substr(x + 1), height) && width > 0 &&
         height > 0 && width <= kMaxWindowSide && height <= kMaxWindowSide;
}

bool Refuse(int& exitCode, const char* option, const char* wanted, const std::string& given) {
  std::fprintf(stderr, "ringfall: %s wants %s, not '%s'\n", option, wanted, given.c_str());
  exitCode = 2;
  return false;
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

bool ParseAppOptions(int argc, char** argv, AppOptions& o, int& exitCode) {
  CLI::App app{
      "Ringfall: smash the ball down through the turning tower.\n"
      "Hold the mouse button (or a finger) to fall; Escape is the back key."};
  std::string size = std::to_string(o.width) + "x" + std::to_string(o.height);
  std::string frames = std::to_string(o.frames);
  std::string fixedDt;
  std::string fps = std::to_string(o.fps);
  std::string adFillRate, adLoadDelay, level, levels, botSkill, botSeed;
  std::string msaa = std::to_string(o.msaa);
  app.add_flag("--headless", o.headless, "run without a window: null renderer and audio, fixed time step");
  app.add_option("--frames", frames,
                 "quit after N frames; a negative N (the default, -1) runs until the window closes")
      ->type_name("N");
  app.add_option("--fixed-dt", fixedDt,
                 "advance game and real time by S seconds each frame (repeatable runs), 0 to 60")
      ->type_name("S");
  app.add_option("--fps", fps, "show at most N frames a second in a window; 0 runs uncapped (benchmarks)")
      ->type_name("N")
      ->capture_default_str();
  app.add_option("--size", size, "window size")->type_name("WxH")->capture_default_str();
  app.add_option("--data-dir", o.dataDir, "folder for preferences, saves, caches and the log");
  app.add_option("--resources", o.resources, "resource folder");
  app.add_option("--scene", o.scene, "first scene (a resource under Scenes/)")->capture_default_str();
  app.add_option("--screenshot", o.screenshot, "write the last frame to this PNG file at exit");
  app.add_flag("--stats", o.stats,
               "print frames, first-frame time, frame times, draw calls and peak memory at exit");
  app.add_flag("--physics-debug", o.physicsDebug, "draw the colliders' outlines (F2 toggles them)");
  app.add_option("--msaa", msaa, "samples a pixel for smooth edges in a window (0, 2, 4 or 8; 0 is off)")
      ->type_name("N")
      ->capture_default_str();
  app.add_option("--level", level,
                 "the level the PlayLevel and LevelPreview scenes start on, from 1 (the game's 'Level 1')")
      ->type_name("N");
  app.add_flag("--autoplay", o.autoplay,
               "a bot plays like a person: it presses, lifting over death zones, and goes through the "
               "screens");
  app.add_option("--levels", levels,
                 "with --autoplay: play N attempts from the profile's level, print a line for each and a "
                 "summary, then quit (exit code 1 when one got stuck)")
      ->type_name("N");
  app.add_option("--bot-skill", botSkill,
                 "with --autoplay: how well the bot plays, from a beginner (0) to the perfect bot (1, the "
                 "default), or 'hold' for a player who never lifts the finger")
      ->type_name("S");
  app.add_option("--bot-seed", botSeed, "with --autoplay: the seed of the bot's draws, for repeatable runs")
      ->type_name("N");
  app.add_option("--config-url", o.configUrl, "base address of the configuration server for this run");
  app.add_option("--ad-fill-rate", adFillRate,
                 "share of advert requests the desktop advert network fills, 0 to 1 (default 0.9)")
      ->type_name("R");
  app.add_option("--ad-load-delay", adLoadDelay,
                 "seconds the desktop advert network takes to answer a request, 0 to 60 (default 1.5)")
      ->type_name("S");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = app.exit(e);
    return false;
  }
  if (!ParseWhole(frames, o.frames)) return Refuse(exitCode, "--frames", "a whole number of frames", frames);
  if (!fixedDt.empty() && (!ParseWhole(fixedDt, o.fixedDt) || !std::isfinite(o.fixedDt) || o.fixedDt < 0 ||
                           o.fixedDt > kMaxFixedDt))
    return Refuse(exitCode, "--fixed-dt", "seconds from 0 to 60", fixedDt);
  if (!ParseWhole(fps, o.fps) || o.fps < 0 || o.fps > kMaxFps)
    return Refuse(exitCode, "--fps", "frames a second from 0 (uncapped) to 1000", fps);
  if (!ParseWhole(msaa, o.msaa) || (o.msaa != 0 && o.msaa != 2 && o.msaa != 4 && o.msaa != 8))
    return Refuse(exitCode, "--msaa", "0, 2, 4 or 8 samples", msaa);
  float value = 0;
  if (!adFillRate.empty()) {
    if (!ParseWhole(adFillRate, value) || !(value >= 0 && value <= 1))
      return Refuse(exitCode, "--ad-fill-rate", "a share from 0 to 1", adFillRate);
    o.adFillRate = value;
  }
  if (!adLoadDelay.empty()) {
    if (!ParseWhole(adLoadDelay, value) || !(value >= 0 && value <= kMaxAdLoadDelay))
      return Refuse(exitCode, "--ad-load-delay", "seconds from 0 to 60", adLoadDelay);
    o.adLoadDelay = value;
  }
  if (!level.empty()) {
    long number = 0;
    if (!ParseWhole(level, number) || number < 1 || number > kMaxLevel)
      return Refuse(exitCode, "--level", "a level number from 1", level);
    o.level = static_cast<int>(number);
  }
  if (!levels.empty()) {
    long number = 0;
    if (!ParseWhole(levels, number) || number < 1 || number > kMaxLevel)
      return Refuse(exitCode, "--levels", "a number of attempts from 1", levels);
    if (!o.autoplay) return Refuse(exitCode, "--levels", "--autoplay beside it", levels);
    o.levels = static_cast<int>(number);
  }
  if (!botSkill.empty()) {
    if (!ParseBotSkill(botSkill, o.botSkill, o.botHolds))
      return Refuse(exitCode, "--bot-skill", "a skill from 0 to 1, or hold", botSkill);
    if (!o.autoplay) return Refuse(exitCode, "--bot-skill", "--autoplay beside it", botSkill);
  }
  if (!botSeed.empty()) {
    uint32_t seed = 0;
    if (!ParseWhole(botSeed, seed)) return Refuse(exitCode, "--bot-seed", "a whole number from 0", botSeed);
    if (!o.autoplay) return Refuse(exitCode, "--bot-seed", "--autoplay beside it", botSeed);
    o.botSeed = seed;
  }
  if (!ParseSize(size, o.width, o.height))
    return Refuse(exitCode, "--size", "WxH, for example 720x1280", size);
  return true;
}

}  // namespace engine
