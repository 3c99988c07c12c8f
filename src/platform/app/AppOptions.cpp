#include "platform/app/AppOptions.h"

#include <CLI/CLI.hpp>

namespace engine {

bool ParseAppOptions(int argc, char** argv, AppOptions& o, int& exitCode) {
  CLI::App app{
      "Ringfall: smash the ball down through the turning tower.\n"
      "Hold the mouse button (or a finger) to fall; Escape is the back key."};
  std::string size = std::to_string(o.width) + "x" + std::to_string(o.height);
  app.add_flag("--headless", o.headless, "run without a window: null renderer and audio, fixed time step");
  app.add_option("--frames", o.frames, "quit after N frames");
  app.add_option("--fixed-dt", o.fixedDt,
                 "advance game and real time by S seconds each frame (repeatable runs)");
  app.add_option("--size", size, "window size WxH")->capture_default_str();
  app.add_option("--data-dir", o.dataDir, "folder for preferences, saves, caches and the log");
  app.add_option("--resources", o.resources, "resource folder");
  app.add_option("--scene", o.scene, "first scene (a resource under Scenes/)")->capture_default_str();
  app.add_option("--screenshot", o.screenshot, "write the last frame to this PNG file at exit");
  app.add_flag("--stats", o.stats,
               "print frames, first-frame time, frame times, draw calls and peak memory at exit");
  app.add_flag("--physics-debug", o.physicsDebug, "draw the colliders' outlines (F2 toggles them)");
  app.add_option("--config-url", o.configUrl, "base address of the configuration server for this run");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    exitCode = app.exit(e);
    return false;
  }
  int w = 0, h = 0;
  if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
    std::fprintf(stderr, "ringfall: --size wants WxH, for example 720x1280\n");
    exitCode = 2;
    return false;
  }
  o.width = w;
  o.height = h;
  return true;
}

}  // namespace engine
