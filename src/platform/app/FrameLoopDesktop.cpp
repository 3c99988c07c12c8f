/*
 * Holds control inside Drive for the whole run: passes repeat until Step returns false, then
 * Finish supplies the exit code, and the run is destroyed only as Drive returns.
 */
#include <SDL.h>

#include "platform/app/FrameLoop.h"

namespace engine {

int FrameLoop::Drive(std::unique_ptr<Run> run) {
  while (run->Step()) {
  }
  return run->Finish();
}

bool FrameLoop::WaitsBetweenFrames() {
  return true;
}

bool FrameLoop::IsPauseEvent(int windowEvent) {
  return windowEvent == SDL_WINDOWEVENT_FOCUS_LOST || windowEvent == SDL_WINDOWEVENT_MINIMIZED;
}

bool FrameLoop::IsResumeEvent(int windowEvent) {
  return windowEvent == SDL_WINDOWEVENT_FOCUS_GAINED || windowEvent == SDL_WINDOWEVENT_RESTORED;
}

const char* FrameLoop::PauseReason() {
  return "focus lost or minimised";
}

}  // namespace engine
