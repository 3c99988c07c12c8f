// A frame with a promotion video playing: a 360x640 clip at 30 frames a second, looping, shown by a raw
// image through its material as the cross-promotion spot shows it. One frame decodes the clip's next
// picture (the player's update) and, with GL, uploads it and draws the UI. The clip is made when the
// benchmark starts, with moving stripes so that the encoder's predicted frames carry real work.
// Allocations are C++ ones per frame (FFmpeg's own buffers come from its pools).
#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "platform/assets/Material.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/video/VideoEncoder.h"
#include "platform/video/VideoPlayer.h"
#include "support/TestApp.h"

using namespace engine;

namespace {

constexpr int kVideoWidth = 360, kVideoHeight = 640, kVideoFps = 30;

bool MakeStripedClip(const std::string& path) {
  VideoEncoder encoder;
  std::string error;
  if (!encoder.Open(path, kVideoWidth, kVideoHeight, kVideoFps, error)) return false;
  std::vector<uint8_t> rgba(static_cast<size_t>(kVideoWidth) * kVideoHeight * 4);
  for (int frame = 0; frame < kVideoFps * 2; ++frame) {
    for (int y = 0; y < kVideoHeight; ++y) {
      for (int x = 0; x < kVideoWidth; ++x) {
        uint8_t* p = &rgba[(static_cast<size_t>(y) * kVideoWidth + x) * 4];
        const int band = ((x + y + frame * 6) / 24) % 3;
        p[0] = static_cast<uint8_t>(band == 0 ? 232 : 53 + y / 8);
        p[1] = static_cast<uint8_t>(band == 1 ? 201 : 59 + x / 6);
        p[2] = static_cast<uint8_t>(band == 2 ? 193 : 92);
        p[3] = 255;
      }
    }
    if (!encoder.Write(rgba.data(), error)) return false;
  }
  return encoder.Finish(error);
}

// SDL's offscreen GL (or the display's, under Xvfb) for the upload; none when neither can be had.
class BenchGl {
 public:
  BenchGl(int width, int height) {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) context = SDL_GL_CreateContext(window);
    if (context) SDL_GL_MakeCurrent(window, context);
  }
  ~BenchGl() {
#if defined(__SANITIZE_ADDRESS__)
    // As the app does: check for leaks while the GL driver is loaded, since what it keeps until the
    // process ends turns into anonymous leaks once it is unloaded.
    __lsan_do_leak_check();
#endif
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool IsOpen() const {
    return context != nullptr;
  }

 private:
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

// The spot: a canvas with the picture, and the player looping the clip.
VideoPlayer* MakeVideoSpot(const std::string& clip) {
  GameObject* canvas = GameObject::Create("Canvas", true);
  canvas->AddComponent<Canvas>();
  GameObject* picture = GameObject::Create("Picture", true);
  picture->transform->SetParent(canvas->transform, false);
  auto* rect = static_cast<RectTransform*>(picture->transform);
  rect->SetAnchorMin({0.1f, 0.2f});
  rect->SetAnchorMax({0.9f, 0.8f});
  rect->SetSizeDelta({0, 0});
  auto material = std::make_shared<Material>("UI");
  picture->AddComponent<RawImage>()->material = material;
  auto* player = canvas->AddComponent<VideoPlayer>();
  player->url = clip;
  player->isLooping = true;
  player->Play();
  player->prepareCompleted.Add([material](VideoPlayer* p) { material->SetMainTexture(p->GetTexture()); });
  return player;
}

void RunVideoFrames(benchmark::State& state, bool upload) {
  Log::SetConsole(false);
  testing_support::TestApp app;
  const std::string clip = app.DataDir() + "/clip.mp4";
  if (!MakeStripedClip(clip)) {
    state.SkipWithError("the clip could not be made");
    return;
  }
  std::unique_ptr<BenchGl> gl;
  std::unique_ptr<Renderer> renderer;
  if (upload) {
    gl = std::make_unique<BenchGl>(720, 1280);
    if (!gl->IsOpen()) {
      state.SkipWithError("no GL context (no display and no offscreen driver)");
      return;
    }
    renderer = CreateRenderer(false, 720, 1280);
  }
  VideoPlayer* player = MakeVideoSpot(clip);
  app.Step(2, 1.0f / kVideoFps);
  if (renderer) renderer->Render();
  size_t allocations = 0, frames = 0;
  const uint32_t shownBefore = player->GetTexture() ? player->GetTexture()->version : 0;
  for (auto _ : state) {
    const size_t before = bench::AllocationCount();
    app.Step(1, 1.0f / kVideoFps);
    if (renderer) renderer->Render();
    allocations += bench::AllocationCount() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["pictures/frame"] =
      static_cast<double>(player->GetTexture()->version - shownBefore) / static_cast<double>(frames);
  renderer.reset();
}

void BM_VideoFrameDecode(benchmark::State& state) {
  RunVideoFrames(state, false);
}
BENCHMARK(BM_VideoFrameDecode)->Unit(benchmark::kMicrosecond);

void BM_VideoFrameDecodeAndUpload(benchmark::State& state) {
  RunVideoFrames(state, true);
}
BENCHMARK(BM_VideoFrameDecodeAndUpload)->Unit(benchmark::kMicrosecond);

}  // namespace
