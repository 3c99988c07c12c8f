// promo-video: renders a few seconds of the game's own art (the "Promo" scene: the turning tower, the
// bouncing ball, sparks and the title) with the game's renderer in an offscreen GL window and encodes
// them as a video: the promotion clip that the cross-promotion spot caches and plays.

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "Command.h"
#include "platform/core/Engine.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/video/VideoEncoder.h"

namespace {

struct PromoOptions {
  std::string output;
  std::string scene = "Promo";
  double seconds = 4;
  int fps = 30;
  int width = 360, height = 640;
};

// SDL and a GL 3.3 core context on a window of the clip's size, drawn offscreen unless the caller
// chose a video driver.
class OffscreenGl {
 public:
  bool Open(int width, int height, std::string& error) {
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      error = std::string("SDL could not start: ") + SDL_GetError();
      return false;
    }
    started = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window = SDL_CreateWindow("Ringfall promo", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                              height, SDL_WINDOW_OPENGL);
    if (window) context = SDL_GL_CreateContext(window);
    if (!context) {
      error = std::string("no GL 3.3 context: ") + SDL_GetError();
      return false;
    }
    SDL_GL_MakeCurrent(window, context);
    return true;
  }
  void Swap() { SDL_GL_SwapWindow(window); }
  ~OffscreenGl() {
#if defined(__SANITIZE_ADDRESS__)
    // As the app does: check for leaks while the GL driver is loaded, since what it keeps until the
    // process ends turns into anonymous leaks once it is unloaded.
    __lsan_do_leak_check();
#endif
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (started) SDL_Quit();
  }

 private:
  bool started = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

int Run(const PromoOptions& o) {
  if (o.width <= 0 || o.height <= 0 || o.width % 2 || o.height % 2 || o.fps <= 0 || o.seconds <= 0) {
    std::cerr << "promo-video: the size must be even and the length and frame rate positive\n";
    return 2;
  }
  OffscreenGl gl;
  std::string error;
  if (!gl.Open(o.width, o.height, error)) {
    std::cerr << "promo-video: " << error << "\n";
    return 1;
  }
  // The engine keeps its log and preferences in a folder of its own, not in a player's data.
  std::string dataDir = (std::filesystem::temp_directory_path() / "ringfall-promo-XXXXXX").string();
  if (!mkdtemp(dataDir.data())) {
    std::cerr << "promo-video: cannot make a temporary folder\n";
    return 1;
  }
  int status = 0;
  {
    engine::ManualClock clock;
    engine::Engine::Options engineOptions;
    engineOptions.resources = tools::ResourceRoot();
    engineOptions.dataDir = dataDir;
    engineOptions.headless = true;  // no sound device: the clip is silent
    engine::Engine engine(engineOptions, clock);
    std::unique_ptr<engine::Renderer> renderer = engine::CreateRenderer(false, o.width, o.height);
    const engine::ServiceChoice<engine::Renderer> rendererChoice(renderer.get());
    engine.AddSystem(renderer.get());

    engine::VideoEncoder encoder;
    if (!engine.LoadScene("Scenes/" + o.scene)) {
      std::cerr << "promo-video: no scene Scenes/" << o.scene << "\n";
      status = 1;
    } else if (!encoder.Open(o.output, o.width, o.height, o.fps, error)) {
      std::cerr << "promo-video: " << error << "\n";
      status = 1;
    } else {
      const int frames = static_cast<int>(o.seconds * o.fps + 0.5);
      const size_t row = static_cast<size_t>(o.width) * 4;
      std::vector<uint8_t> read(row * o.height), rgba(row * o.height);
      for (int frame = 0; frame < frames && status == 0; ++frame) {
        clock.Advance(1.0 / o.fps);
        engine.Frame();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, o.width, o.height, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
        gl.Swap();
        // GL reads rows from the bottom; the encoder takes them from the top.
        for (int y = 0; y < o.height; ++y)
          std::memcpy(&rgba[static_cast<size_t>(y) * row], &read[static_cast<size_t>(o.height - 1 - y) * row],
                      row);
        if (!encoder.Write(rgba.data(), error)) {
          std::cerr << "promo-video: " << error << "\n";
          status = 1;
        }
      }
      if (status == 0 && !encoder.Finish(error)) {
        std::cerr << "promo-video: " << error << "\n";
        status = 1;
      }
      if (status == 0)
        std::cout << "promo-video: wrote " << o.output << " (" << frames << " frames, " << o.width << "x"
                  << o.height << " at " << o.fps << " fps)\n";
    }
    engine.RemoveSystem(renderer.get());
    engine.Shutdown();
  }
  std::error_code ignored;
  std::filesystem::remove_all(dataDir, ignored);
  return status;
}

}  // namespace

RINGFALL_CLI_COMMAND(
    "promo-video", "render the promotion clip of the game's own art and encode it as a video",
    [](CLI::App& app) -> std::function<int()> {
      auto o = std::make_shared<PromoOptions>();
      app.add_option("OUT", o->output, "the video file to write (.mp4, .avi or .mkv)")->required();
      app.add_option("--seconds", o->seconds, "length of the clip")->capture_default_str();
      app.add_option("--fps", o->fps, "frames a second")->capture_default_str();
      app.add_option("--width", o->width, "width in pixels (even)")->capture_default_str();
      app.add_option("--height", o->height, "height in pixels (even)")->capture_default_str();
      app.add_option("--scene", o->scene, "the scene filmed (Scenes/NAME)")->capture_default_str();
      return [o] { return Run(*o); };
    });
