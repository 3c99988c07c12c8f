#include "platform/app/FramePacer.h"

namespace engine {

namespace {

// With vertical sync, a frame that took at least this share of the period was held by the display (or
// by its own work) and needs no timer; jitter of a real display stays well above it.
constexpr double kVsyncShare = 0.9;
// A display's frame this share of the period early is drawn still: a display at the cap, whose frames
// come a little early or late, has every one drawn, and one twice as fast every other.
constexpr double kDisplayEarlyShare = 0.4;

}  // namespace

FramePacer::FramePacer(Clock& c, int framesPerSecond) : clock(c) {
  SetCap(framesPerSecond);
}

void FramePacer::SetCap(int framesPerSecond) {
  cap = framesPerSecond > 0 ? framesPerSecond : 0;
  period = cap > 0 ? 1.0 / cap : 0;
  // The frame under way is paced from now.
  frameStart = clock.Now();
  nextStart = frameStart + period;
  due = frameStart;
}

double FramePacer::SecondsUntilNextFrame() {
  const double now = clock.Now();
  if (period <= 0) return 0;
  const bool heldByDisplay = vsync && now - frameStart >= kVsyncShare * period;
  if (heldByDisplay || now >= nextStart) {
    // Start again from now: the display already paced this frame, or it ran late.
    frameStart = now;
    nextStart = now + period;
    return 0;
  }
  const double wait = nextStart - now;
  frameStart = nextStart;
  nextStart += period;
  return wait;
}

bool FramePacer::TakesDisplayFrame() {
  const double now = clock.Now();
  if (period <= 0) return true;
  if (now < due - kDisplayEarlyShare * period) return false;
  // The drawn frames keep the cap's phase. After a frame more than a period late (a stalled page) the
  // next one offered is drawn: it comes at the display's next frame, which is in time.
  due += period;
  if (due < now) due = now;
  return true;
}

}  // namespace engine
