/*
 * Holds one shared time state, which Advance moves on from a clock and the getters read. Inside a
 * fixed step the game-time getters switch to the fixed values, while real time is unaffected.
 */
#include "platform/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
Time::State state;
}

double SystemClock::Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Time::State& Time::Current() {
  return state;
}

float Time::DeltaTime() {
  return state.inFixedStep ? state.fixedDeltaTime : state.deltaTime;
}
float Time::UnscaledDeltaTime() {
  return state.unscaledDeltaTime;
}
double Time::TimeSinceStart() {
  return state.inFixedStep ? state.fixedTime : state.gameTime;
}
double Time::RealtimeSinceStartup() {
  return state.realTime;
}
float Time::TimeScale() {
  return state.timeScale;
}
void Time::SetTimeScale(float scale) {
  state.timeScale = std::max(0.0f, scale);
}
float Time::FixedDeltaTime() {
  return state.fixedDeltaTime;
}
uint64_t Time::FrameCount() {
  return state.frameCount;
}
float Time::MaximumDeltaTime() {
  return state.maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
  state.maximumDeltaTime = seconds;
}

void Time::Reset(Clock& clock) {
  // Also puts the time scale and the maximum step back to their defaults.
  state = State{};
  state.lastClock = clock.Now();
  state.started = true;
}

void Time::Advance(Clock& clock) {
  // Without a starting reading, the first step would span the clock's whole value.
  if (!state.started) Reset(clock);
  const double now = clock.Now();
  const float real = static_cast<float>(std::max(0.0, now - state.lastClock));
  state.lastClock = now;
  state.unscaledDeltaTime = real;
  state.realTime += real;
  // The cap comes before the scale: a 0.5 s stall at scale 2 gives 1/3 * 2, about 0.67 s, while
  // real time gains the full 0.5.
  state.deltaTime = std::min(real, state.maximumDeltaTime) * state.timeScale;
  state.gameTime += state.deltaTime;
  ++state.frameCount;
}

}  // namespace engine
