// FramePacer: keeps a window run at no more than its frame cap. Where the display's vertical sync
// makes each buffer swap wait, frames already arrive at the display's pace and the pacer only steps in
// when they come faster than the cap (a driver that accepts a swap interval without honouring it, a
// display faster than the cap); elsewhere (Xvfb, the offscreen driver) a timer keeps the pace. The timer
// keeps its phase, so sleeping a little long does not add up, and starts again from now after a late
// frame rather than rushing to catch up.
#pragma once

#include "platform/core/Time.h"

namespace engine {

class FramePacer {
 public:
  explicit FramePacer(Clock& clock, int framesPerSecond = 60);

  // 0 lifts the cap. The frame under way counts from now.
  void SetCap(int framesPerSecond);
  int Cap() const { return cap; }
  // Whether buffer swaps are asked to wait for the display.
  void SetVsync(bool on) { vsync = on; }

  // Called when a frame has been shown: the seconds to sleep before the next frame starts.
  [[nodiscard]] double SecondsUntilNextFrame();
  // Where the display calls each frame and nothing may sleep (the browser's frame callback, at the
  // display's rate): whether the frame offered now is drawn. A display faster than the cap has only
  // every other (or third) one drawn; one at the cap or slower has them all.
  [[nodiscard]] bool TakesDisplayFrame();

 private:
  Clock& clock;
  int cap = 0;
  double period = 0;
  bool vsync = false;
  double frameStart = 0;  // when the frame being finished started
  double nextStart = 0;   // when the timer lets the next frame start
  double due = 0;         // when a display's frame is next drawn (TakesDisplayFrame)
};

}  // namespace engine
