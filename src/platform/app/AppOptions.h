// AppOptions: the command line of `ringfall`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AppOptions {
  bool headless = false;
  long frames = -1;    // quit after this many frames; negative runs until closed
  double fixedDt = 0;  // each frame advances game and real time by this much (0 = real time)
  int fps = 60;        // a window run shows at most this many frames a second (0 = uncapped)
  int width = 720;
  int height = 1280;
  std::string dataDir;
  std::string resources;
  std::string scene = "Main";
  std::string screenshot;
  std::string configUrl;
  bool stats = false;
  // The desktop advert network's share of filled requests (0 to 1) and its answer delay in seconds;
  // unset keeps the network's own defaults.
  std::optional<float> adFillRate;
  std::optional<float> adLoadDelay;
  std::optional<float> adInterstitialCap;
  bool physicsDebug = false;  // collider outlines from the start (F2 toggles them)
  // Samples a pixel for smooth edges in a window; 0 turns multisampling off. Unset leaves the choice to
  // the platform (GlContext::DefaultSamples).
  std::optional<int> msaa;
  // The level a play or level-viewing scene starts on, counted from 1 as the game shows it ("Level 1"
  // is level index 0); unset leaves the scene's own.
  std::optional<int> level;
  // A bot plays: in a play scene it holds the pointer and lifts it over death zones; in the game it
  // also goes through the screens as a player would.
  bool autoplay = false;
  // With autoplay: the attempts to play before the game quits (a line each and a summary); 0 plays on.
  int levels = 0;
  // With autoplay: how well the bot plays, from a beginner (0) to the perfect bot (1, the default), or
  // a holder that never lifts its finger ("hold"); and the seed of its draws and the game's (unset: new
  // each run).
  float botSkill = 1;
  bool botHolds = false;
  std::optional<uint32_t> botSeed;
};

// A bot skill as the command line gives it: a number from 0 to 1, or "hold". False for anything else.
bool ParseBotSkill(std::string_view text, float& skill, bool& holds);

// Parses argv; returns false (after printing help or a one-line error) when the program should exit
// with `exitCode`.
bool ParseAppOptions(int argc, char** argv, AppOptions& options, int& exitCode);

}  // namespace engine
