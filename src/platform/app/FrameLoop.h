// FrameLoop: who calls the frames of a run. The desktop calls them in a loop of its own, pacing and
// sleeping between them, until the run ends; the browser has its page's frame callback call one each
// time the page draws, and main returns at once. The events that pause and resume the game differ too:
// a desktop window that loses focus or is minimised, a browser page that is hidden.
#pragma once

#include <memory>

namespace engine {

class FrameLoop {
 public:
  // What one run of frames does.
  class Run {
   public:
    virtual ~Run() = default;
    // One pass: events and, unless paused, a frame. False once the run has ended.
    virtual bool Step() = 0;
    // After the last pass: the run's exit code.
    virtual int Finish() = 0;
  };

  // Runs `run` to its end. The desktop returns the run's exit code; the browser returns 0 at once and
  // finishes the run when its last frame has been drawn.
  static int Drive(std::unique_ptr<Run> run);
  // Whether a pass may wait between frames (sleep for the pace, wait for events while paused). The
  // browser's frame callback paces the frames itself, and a page that waits would freeze.
  static bool WaitsBetweenFrames();
  // SDL_WINDOWEVENT_* codes that pause and resume the game.
  static bool IsPauseEvent(int windowEvent);
  static bool IsResumeEvent(int windowEvent);
  // What a pause event means here, for the log ("focus lost or minimised").
  static const char* PauseReason();
};

}  // namespace engine
