// FramePacer on a manual clock: a simulated frame loop does its work, swaps (waiting for the next
// vertical blank when the display honours vsync) and sleeps what the pacer asks, a little long, as a
// real sleep does.
#include "platform/app/FramePacer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

struct Display {
  bool vsync = false;    // the swap interval was accepted
  double refreshHz = 0;  // 0: swaps return at once (no vertical sync, or a driver that ignores it)
};

struct PacedRun {
  int frames = 0;
  double slept = 0;
  std::vector<double> frameStarts;
};

constexpr double kOversleep = 0.0002;

PacedRun Simulate(int cap, Display display, double work, double seconds, double hitchAt = -1) {
  ManualClock clock;
  FramePacer pacer(clock, cap);
  pacer.SetVsync(display.vsync);
  PacedRun run;
  while (clock.Now() < seconds) {
    run.frameStarts.push_back(clock.Now());
    const bool hitch = hitchAt >= 0 && clock.Now() >= hitchAt && clock.Now() < hitchAt + 0.1;
    clock.Advance(hitch ? 0.1 : work);
    if (display.vsync && display.refreshHz > 0) {
      const double vblank = 1.0 / display.refreshHz;
      clock.Advance(std::ceil(clock.Now() / vblank + 1e-9) * vblank - clock.Now());
    }
    ++run.frames;
    const double wait = pacer.SecondsUntilNextFrame();
    EXPECT_GE(wait, 0);
    if (wait > 0) {
      clock.Advance(wait + kOversleep);
      run.slept += wait;
    }
  }
  return run;
}

struct Case {
  const char* name;
  int cap;
  Display display;
  double work;
  int minFrames, maxFrames;  // over 10 seconds
};

TEST(FramePacer, HoldsTheCapWhateverTheDisplayDoes) {
  const Case cases[] = {
      {"timer at 60", 60, {}, 0.003, 598, 601},
      {"timer at 30", 30, {}, 0.001, 299, 301},
      {"timer, frames slower than the cap", 60, {}, 0.025, 400, 400},
      {"vsync accepted but not honoured", 60, {true, 0}, 0.002, 598, 601},
      {"vsync at 60 Hz", 60, {true, 60}, 0.004, 599, 601},
      {"vsync at 59.94 Hz", 60, {true, 59.94}, 0.004, 598, 600},
      {"vsync on a 144 Hz display", 60, {true, 144}, 0.003, 560, 601},
      {"vsync at 60 Hz under a cap of 30", 30, {true, 60}, 0.004, 297, 301},
  };
  for (const Case& c : cases) {
    const PacedRun run = Simulate(c.cap, c.display, c.work, 10.0);
    EXPECT_GE(run.frames, c.minFrames) << c.name;
    EXPECT_LE(run.frames, c.maxFrames) << c.name;
  }
}

TEST(FramePacer, UncappedNeverWaits) {
  const PacedRun run = Simulate(0, {}, 0.001, 1.0);
  EXPECT_EQ(run.slept, 0);
  EXPECT_GE(run.frames, 999);
}

// A display a hair faster than the cap must not meet a timer that drifts against its vertical blanks
// until a frame misses one: the display paces, the timer stays out of it.
TEST(FramePacer, LeavesAnHonouredVsyncAlone) {
  for (const double hz : {60.0, 60.05, 59.94, 75.0 / 1.25}) {
    const PacedRun run = Simulate(60, {true, hz}, 0.012, 30.0);
    EXPECT_EQ(run.slept, 0) << hz;
    EXPECT_NEAR(run.frames, 30.0 * hz, 1.5) << hz;
  }
}

// After a stall the next frames keep the cap's spacing instead of rushing to make up the lost time.
TEST(FramePacer, ALateFrameDoesNotMakeTheNextOnesRush) {
  const PacedRun run = Simulate(60, {}, 0.003, 3.0, 1.0);
  for (size_t i = 1; i < run.frameStarts.size(); ++i)
    EXPECT_GE(run.frameStarts[i] - run.frameStarts[i - 1], 1.0 / 60 - 1e-9) << "frame " << i;
}

TEST(FramePacer, ANewCapTakesEffectAtOnce) {
  ManualClock clock;
  FramePacer pacer(clock, 60);
  clock.Advance(0.001);
  EXPECT_NEAR(pacer.SecondsUntilNextFrame(), 1.0 / 60 - 0.001, 1e-9);
  pacer.SetCap(0);
  EXPECT_EQ(pacer.SecondsUntilNextFrame(), 0);
  pacer.SetCap(10);
  EXPECT_EQ(pacer.Cap(), 10);
  EXPECT_NEAR(pacer.SecondsUntilNextFrame(), 0.1, 1e-9);
}

}  // namespace

namespace {

// A display that calls every frame (the browser's frame callback) at `hz`, a little early or late by
// turns: the frames drawn over 10 seconds.
int DrawnOnDisplay(int cap, double hz, double jitter = 0.0005) {
  ManualClock clock;
  FramePacer pacer(clock, cap);
  int drawn = 0;
  const int offered = static_cast<int>(10.0 * hz);
  for (int i = 0; i < offered; ++i) {
    const double at = i / hz + (i % 2 ? jitter : -jitter);
    clock.Advance(std::max(0.0, at - clock.Now()));
    if (pacer.TakesDisplayFrame()) ++drawn;
  }
  return drawn;
}

TEST(FramePacer, ADisplayThatCallsEachFrameDrawsNoMoreThanTheCap) {
  const struct {
    int cap;
    double hz;
    int minDrawn, maxDrawn;
  } cases[] = {{60, 60, 600, 600}, {60, 59.94, 599, 600}, {60, 120, 600, 601}, {60, 144, 595, 601},
               {60, 90, 595, 601}, {30, 60, 300, 301},    {60, 30, 300, 300},  {0, 120, 1200, 1200}};
  for (const auto& c : cases) {
    const int drawn = DrawnOnDisplay(c.cap, c.hz);
    EXPECT_GE(drawn, c.minDrawn) << c.cap << " on " << c.hz << " Hz";
    EXPECT_LE(drawn, c.maxDrawn) << c.cap << " on " << c.hz << " Hz";
  }
}

// A frame callback that runs late (the page was busy) is drawn, and so is the one at the display's next
// frame, however soon after it comes: the display is at the cap. The pace then goes on as before.
TEST(FramePacer, AfterALateDisplayFrameTheNextOneOnTimeIsDrawn) {
  ManualClock clock;
  FramePacer pacer(clock, 60);
  const auto at = [&clock](double seconds) { clock.Advance(seconds - clock.Now()); };
  EXPECT_TRUE(pacer.TakesDisplayFrame());
  at(1.0 / 60);
  EXPECT_TRUE(pacer.TakesDisplayFrame());
  at(2.0 / 60 + 0.028);  // the callback of the display's third frame, 28 ms late
  EXPECT_TRUE(pacer.TakesDisplayFrame());
  at(4.0 / 60);  // the display's fifth frame, on time
  EXPECT_TRUE(pacer.TakesDisplayFrame());
  at(5.0 / 60);
  EXPECT_TRUE(pacer.TakesDisplayFrame());
  at(5.0 / 60 + 1.0 / 240);  // a callback sooner than the cap allows
  EXPECT_FALSE(pacer.TakesDisplayFrame());
}

}  // namespace
