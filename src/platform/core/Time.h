// Time: game time (scaled by the time scale, which 0 freezes) and real time, advanced once per frame
// from an injectable clock so tests and fixed-step runs are exactly repeatable.
#pragma once

#include <cstdint>

namespace engine {

// A source of real seconds.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() = 0;
};

// The machine's steady clock.
class SystemClock final : public Clock {
 public:
  double Now() override;
};

// A clock that only moves when told to: tests and --fixed-dt runs.
class ManualClock final : public Clock {
 public:
  double Now() override { return now; }
  void Advance(double seconds) { now += seconds; }

 private:
  double now = 0;
};

class Time {
 public:
  // Game time of the current frame, its step, and the same for real time.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double TimeSinceStart();  // game time
  static double RealtimeSinceStartup();
  static double UnscaledTime() { return RealtimeSinceStartup(); }
  static float TimeScale();
  static void SetTimeScale(float scale);
  static float FixedDeltaTime();
  static uint64_t FrameCount();
  // Largest game step of one frame, so a stall does not throw the game forward.
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);

  // Engine side: one frame's advance, and the fixed-step window inside which DeltaTime is the step.
  struct State {
    double realTime = 0;
    double gameTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    // Fixed steps one frame may run; a slower frame drops the rest, so physics cannot snowball.
    int maximumFixedSteps = 4;
    double fixedTime = 0;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
    double lastClock = 0;
    bool started = false;
  };
  static void Reset(Clock& clock);
  static void Advance(Clock& clock);
  static State& Current();
};

}  // namespace engine
