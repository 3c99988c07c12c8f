// Timed routines: the clocks they resume on, their end with their component, awaiting each other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Instantiate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/reflect/Fields.h"
#include "support/TestApp.h"

using namespace engine;
using testing_support::TestApp;

namespace {

// Small coroutines append tags to one shared log, and the tests start them on a component, drive
// the clock by hand and compare the log with the exact order expected. StartRoutine runs a routine
// up to its first wait before returning; after that the tests move time on with app.Step or
// app.StepSeconds. The log shows what a routine did, including the destructors of its locals,
// while a RoutineHandle shows whether it still runs.
class Host : public Component {
  ENGINE_OBJECT(Host, Component)
};
ENGINE_DEFINE_TYPE(Host, "RoutineTestHost") {}

std::vector<std::string> log;

Routine WaitGame(float seconds, std::string tag) {
  co_await Wait::Seconds(seconds);
  log.push_back(tag);
}

Routine WaitReal(float seconds, std::string tag) {
  co_await Wait::Realtime(seconds);
  log.push_back(tag);
}

// Logs before it waits, so the first entry appears inside StartRoutine. With a count of 3, the
// first two steps add entries 1 and 2, and the third step ends the loop without logging.
Routine Frames(int count, std::string tag) {
  for (int i = 0; i < count; ++i) {
    log.push_back(tag + std::to_string(i));
    co_await Wait::NextFrame();
  }
}

struct Guard {
  std::string tag;
  ~Guard() { log.push_back(tag + ".destroyed"); }
};

Routine Forever(std::string tag) {
  // Lives in the coroutine's frame. The loop below never leaves, so this destructor can run only
  // when the frame itself is destroyed.
  Guard guard{tag};
  for (;;) co_await Wait::NextFrame();
}

Host* MakeHost(const char* name = "host") {
  return GameObject::Create(name)->AddComponent<Host>();
}

class RoutineTest : public ::testing::Test {
 protected:
  // The log is a global that outlives the fixture, so entries left by an earlier test, even ones
  // written while its app was torn down, must go first.
  void SetUp() override { log.clear(); }
  TestApp app;
};

TEST_F(RoutineTest, RunsSynchronouslyToItsFirstWait) {
  Host* host = MakeHost();
  host->StartRoutine(Frames(3, "f"));
  EXPECT_EQ(log, std::vector<std::string>{"f0"});
  app.Step();
  app.Step();
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"f0", "f1", "f2"}));
}

TEST_F(RoutineTest, GameTimeWaitStandsStillAtTimeScaleZeroRealTimeDoesNot) {
  Host* host = MakeHost();
  host->StartRoutine(WaitGame(1, "game"));
  host->StartRoutine(WaitReal(1, "real"));
  Time::SetTimeScale(0);
  // Two real seconds pass but no game time, so only the realtime wait of 1 s is over.
  app.StepSeconds(2);
  EXPECT_EQ(log, std::vector<std::string>{"real"});
  Time::SetTimeScale(1);
  app.StepSeconds(1.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(RoutineTest, SecondsWaitResumesOnTheFrameThatReachesIt) {
  Host* host = MakeHost();
  host->StartRoutine(WaitGame(0.5f, "done"));
  // 29 frames make about 0.483 s, short of the 0.5 s wait; the 30th brings the total to 0.5 s.
  app.Step(29, 1.0f / 60);
  EXPECT_TRUE(log.empty());
  app.Step(1, 1.0f / 60);
  EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(RoutineTest, EndsWithItsComponentAndRunsItsDestructors) {
  Host* host = MakeHost();
  RoutineHandle handle = host->StartRoutine(Forever("loop"));
  app.Step();
  EXPECT_TRUE(handle.IsRunning());
  Destroy(host);
  app.Step();
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(log, std::vector<std::string>{"loop.destroyed"});
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
  Host* host = MakeHost();
  RoutineHandle handle = host->StartRoutine(Forever("loop"));
  // No step follows before the check, so the routine has to stop within this call.
  host->gameObject->SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(host->StartRoutine(Forever("again")).IsRunning());  // refused on an inactive object
}

TEST_F(RoutineTest, StopAllRoutinesEndsOnlyThatComponentsRoutines) {
  Host* a = MakeHost("a");
  Host* b = MakeHost("b");
  RoutineHandle ra = a->StartRoutine(Forever("a"));
  RoutineHandle rb = b->StartRoutine(Forever("b"));
  a->StopAllRoutines();
  EXPECT_FALSE(ra.IsRunning());
  EXPECT_TRUE(rb.IsRunning());
}

Routine Parent(std::string tag) {
  log.push_back(tag + ".begin");
  // The co_await yields true when the child ran to its end. The child logs its own tag before the
  // parent goes on.
  const bool completed = co_await WaitGame(0.2f, tag + ".child");
  log.push_back(tag + (completed ? ".completed" : ".cancelled"));
}

TEST_F(RoutineTest, AwaitingAChildResumesWhenItEnds) {
  Host* host = MakeHost();
  host->StartRoutine(Parent("p"));
  app.StepSeconds(0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"p.begin", "p.child", "p.completed"}));
}

Routine AwaitOther(RoutineHandle other) {
  const bool completed = co_await other;
  log.push_back(completed ? "completed" : "cancelled");
}

TEST_F(RoutineTest, AwaitingARoutineWhoseOwnerDiedResumesAsCancelled) {
  Host* owner = MakeHost("owner");
  Host* waiter = MakeHost("waiter");
  RoutineHandle target = owner->StartRoutine(Forever("target"));
  RoutineHandle waiting = waiter->StartRoutine(AwaitOther(target));
  Destroy(owner->gameObject);
  // The steps give the destruction and then the waiter's resumption time to happen; the log must
  // show the target's locals gone before the waiter continues.
  app.Step();
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"target.destroyed", "cancelled"}));
  EXPECT_FALSE(waiting.IsRunning());
}

Routine EndOfFrameRecorder() {
  co_await Wait::EndOfFrame();
  log.push_back("end-of-frame");
}

class LateRecorder : public Component {
  ENGINE_OBJECT(LateRecorder, Component)
 public:
  void LateUpdate() override { log.push_back("late"); }
};
ENGINE_DEFINE_TYPE(LateRecorder, "RoutineTestLate") {}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
  Host* host = MakeHost();
  host->gameObject->AddComponent<LateRecorder>();
  app.Step();
  // Drops the "late" entry of the warm-up step, so the comparison covers a single frame.
  log.clear();
  host->StartRoutine(EndOfFrameRecorder());
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"late", "end-of-frame"}));
}

TEST_F(RoutineTest, UntilWaitsForItsCondition) {
  Host* host = MakeHost();
  bool open = false;
  // The flag comes in as a parameter because parameters are copied into the coroutine frame. A
  // capture would live in the temporary lambda object, which is gone once this statement ends,
  // while the routine still waits.
  host->StartRoutine([](bool* flag) -> Routine {
    co_await Wait::Until([flag] { return *flag; });
    log.push_back("opened");
  }(&open));
  app.Step(3);
  EXPECT_TRUE(log.empty());
  open = true;
  app.Step();
  EXPECT_EQ(log, std::vector<std::string>{"opened"});
}

}  // namespace
