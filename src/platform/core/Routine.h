// Timed routines: C++20 coroutines started on a component (Component::StartRoutine). A routine waits
// with co_await Wait::Seconds (game time), Wait::Realtime, Wait::NextFrame, Wait::EndOfFrame,
// Wait::Until, or by awaiting another routine, which gives true when it ran to its end and false when
// it was stopped (its owner died). A routine ends with its component.
//
// Arguments are copied into the coroutine frame: take parameters by value, and never capture by
// reference in a lambda coroutine what may die first.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

#include "platform/core/Object.h"
#include "platform/core/RecycledBlocks.h"
#include "platform/core/SlotTable.h"

namespace engine {

class RoutineScheduler;

struct RoutineId {
  uint32_t slot = 0;
  uint32_t generation = 0;
  bool operator==(const RoutineId&) const = default;
};

// The return type of a routine function: `Routine Blink(...) { ...; co_await Wait::Seconds(1); }`.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept;
    void return_void() {}
    void unhandled_exception();
    // Frames come from recycled blocks: a routine started in play takes the frame of one that ended.
    static void* operator new(std::size_t size) { return RecycledBlocks::Take(size); }
    static void operator delete(void* frame) noexcept { RecycledBlocks::Give(frame); }
    RoutineId id;
  };
  using CoroutineHandle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

  // Awaiting an unstarted routine starts it on the awaiting routine's owner and waits for it.
  struct ChildAwaiter {
    CoroutineHandle child;
    RoutineId childId;
    RoutineId parent;
    bool await_ready() const { return !child; }
    bool await_suspend(std::coroutine_handle<promise_type> waiting);
    bool await_resume() const;
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release(), {}, {}}; }

  CoroutineHandle Release() {
    CoroutineHandle h = handle;
    handle = {};
    return h;
  }

 private:
  explicit Routine(CoroutineHandle h) : handle(h) {}
  CoroutineHandle handle;
};

// A started routine, weakly: it reads as not running once the routine ended or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(RoutineId routineId) : id(routineId) {}
  bool IsRunning() const;
  RoutineId Id() const { return id; }
  explicit operator bool() const { return IsRunning(); }

  // co_await handle: waits for that routine to end; true when it completed.
  struct Awaiter {
    RoutineId target;
    bool await_ready() const;
    bool await_suspend(std::coroutine_handle<Routine::promise_type> waiting);
    bool await_resume() const;
    RoutineId waiting;
  };
  Awaiter operator co_await() const { return Awaiter{id, {}}; }

 private:
  RoutineId id;
};

enum class WaitKind : uint8_t { None, NextFrame, Seconds, Realtime, Until, EndOfFrame, Routine, Ready };

namespace Wait {

// Shared suspension for every wait: records what the routine waits for.
struct WaitBase {
  static bool Suspend(RoutineId routine, WaitKind kind, double until, const std::function<bool()>* predicate);
};

struct Seconds {
  explicit Seconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

struct Realtime {
  explicit Realtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

struct NextFrame {
  NextFrame() {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  EndOfFrame() {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

struct Until {
  explicit Until(std::function<bool()> condition) : predicate(std::move(condition)) {}
  std::function<bool()> predicate;
  bool await_ready() const { return predicate(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

}  // namespace Wait

// Owns every running routine's frame and resumes them at their points of the frame.
class RoutineScheduler {
 public:
  // Room made up front for the routines of a busy scene (a level's debris has one each), so starting
  // one in play grows no list.
  static constexpr size_t kReserved = 1024;
  RoutineScheduler() { slots.Reserve(kReserved); }
  static RoutineScheduler& Get();

  RoutineId Start(ObjectId owner, Routine::CoroutineHandle handle);
  void Stop(RoutineId id);
  void StopOwnedBy(ObjectId owner);
  bool IsRunning(RoutineId id) const;
  size_t RunningCount() const;

  // Frame points: after Update (frames and time), after rendering (end of frame).
  void ResumeFrameAndTime();
  void ResumeEndOfFrame();
  void Clear();

  // Used by the awaiters.
  void SetWait(RoutineId id, WaitKind kind, double until, std::function<bool()> predicate);
  bool WaitFor(RoutineId waiting, RoutineId target);
  bool TakeCancelled(RoutineId id);
  RoutineId Register(ObjectId owner, Routine::CoroutineHandle handle);
  void RunFirstStep(RoutineId id);
  bool IsDone(RoutineId id) const;
  ObjectId OwnerOf(RoutineId id) const;

 private:
  struct Slot {
    Routine::CoroutineHandle handle;
    uint32_t generation = 1;
    ObjectId owner;
    WaitKind wait = WaitKind::None;
    double until = 0;
    uint64_t frame = 0;
    bool duringEndOfFrame = false;
    bool running = false;
    bool killRequested = false;
    bool cancelled = false;
    std::function<bool()> predicate;
    RoutineId waiter;  // the routine awaiting this one
  };
  [[nodiscard]] Slot* Find(RoutineId id);
  [[nodiscard]] const Slot* Find(RoutineId id) const;
  void Resume(uint32_t index);
  void Finish(uint32_t index, bool completed);
  bool Ready(const Slot& slot, bool endOfFrame) const;

  SlotTable<Slot> slots;
  size_t running = 0;
  bool inEndOfFrame = false;
};

}  // namespace engine
