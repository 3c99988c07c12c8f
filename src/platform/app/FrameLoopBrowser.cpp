#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/app/FrameLoop.h"

namespace engine {

namespace {

FrameLoop::Run* running = nullptr;

// A page cannot close itself: when the game quits (the player confirmed it, or a scripted run's last
// frame), the page is told, and says how to play again.
// clang-format off
EM_JS(void, TellPageTheGameEnded, (int exitCode), {
  if (Module.onRingfallEnded) Module.onRingfallEnded(exitCode);
});
// clang-format on

void End() {
  emscripten_cancel_main_loop();
  FrameLoop::Run* run = running;
  running = nullptr;
  const int exitCode = run->Finish();
  delete run;
  TellPageTheGameEnded(exitCode);
}

// The page counts the passes, so it knows when the first frame is on the screen.
// clang-format off
EM_JS(void, CountPassOnPage, (), { Module.ringfallFrames = (Module.ringfallFrames || 0) + 1; });
// clang-format on

void OnAnimationFrame(void*) {
  if (!running) return;
  const bool more = running->Step();
  CountPassOnPage();
  if (!more) End();
}

// A hidden page gets no more frame callbacks, so the pass that sees SDL's "hidden" event (and pauses,
// which saves) is run from the page's own visibility event, at once.
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (running && event->hidden && !running->Step()) End();
  return EM_FALSE;
}

}  // namespace

int FrameLoop::Drive(std::unique_ptr<Run> run) {
  running = run.release();
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
  // 0 frames a second: the page's requestAnimationFrame paces the frames (the display's rate).
  emscripten_set_main_loop_arg(OnAnimationFrame, nullptr, 0, EM_FALSE);
  return 0;
}

bool FrameLoop::WaitsBetweenFrames() {
  return false;
}

bool FrameLoop::IsPauseEvent(int windowEvent) {
  return windowEvent == SDL_WINDOWEVENT_HIDDEN;
}

bool FrameLoop::IsResumeEvent(int windowEvent) {
  return windowEvent == SDL_WINDOWEVENT_SHOWN;
}

const char* FrameLoop::PauseReason() {
  return "the page is hidden";
}

}  // namespace engine
