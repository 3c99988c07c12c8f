/*
 * Runs coroutines from a table of slots, each holding a suspended frame and what it waits for. A
 * started routine runs at once up to its first wait; its awaiter then records the wait in the
 * slot, and the two frame passes resume the slots that Ready accepts. A routine that awaits
 * another is not polled: Finish of the awaited one wakes it. Ids carry a slot and a generation, so
 * an id kept after its routine ended finds nothing.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace engine {

// ---- Routine -------------------------------------------------------------------------------------

std::suspend_always Routine::promise_type::final_suspend() noexcept {
  // Staying suspended at the end keeps the frame alive, so Resume can still ask done() and Finish
  // can destroy it.
  return {};
}

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrowing gives the handlers the exception's type. Nothing leaves this function, so the
    // coroutine goes on to its final suspend point and the scheduler's loop is not interrupted.
    throw;
  } catch (const std::exception& e) {
    Log::Error("Routine failed: {}", e.what());
  } catch (...) {
    Log::Error("Routine failed with an unknown error");
  }
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle) handle.destroy();
    handle = other.handle;
    other.handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();  // never started
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> waiting) {
  RoutineScheduler& scheduler = RoutineScheduler::Get();
  parent = waiting.promise().id;
  childId = scheduler.Register(scheduler.OwnerOf(parent), child);
  // The slot owns the frame from here on, so the awaiter lets go of it.
  child = {};
  scheduler.RunFirstStep(childId);
  // The child's first step ran inside this call. If it ended there, nobody would wake the parent
  // later, so false resumes it now.
  if (scheduler.IsDone(childId)) return false;  // finished at once: carry on without suspending
  return scheduler.WaitFor(parent, childId);
}

bool Routine::ChildAwaiter::await_resume() const {
  // Resumed directly after completion, or by the scheduler as cancelled.
  return !RoutineScheduler::Get().TakeCancelled(parent);
}

// ---- RoutineHandle -------------------------------------------------------------------------------

bool RoutineHandle::IsRunning() const {
  return RoutineScheduler::Get().IsRunning(id);
}

bool RoutineHandle::Awaiter::await_ready() const {
  return !RoutineScheduler::Get().IsRunning(target);
}

bool RoutineHandle::Awaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  waiting = h.promise().id;
  return RoutineScheduler::Get().WaitFor(waiting, target);
}

bool RoutineHandle::Awaiter::await_resume() const {
  return !RoutineScheduler::Get().TakeCancelled(waiting);
}

// ---- Waits ---------------------------------------------------------------------------------------

namespace Wait {

void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  // The deadline is absolute: a wait of 2 seconds begun at game time 10 is due at 12.
  RoutineScheduler::Get().SetWait(h.promise().id, WaitKind::Seconds, Time::TimeSinceStart() + seconds, {});
}

void Realtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineScheduler::Get().SetWait(h.promise().id, WaitKind::Realtime, Time::RealtimeSinceStartup() + seconds,
                                  {});
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineScheduler::Get().SetWait(h.promise().id, WaitKind::NextFrame, 0, {});
}

void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  RoutineScheduler::Get().SetWait(h.promise().id, WaitKind::EndOfFrame, 0, {});
}

void Until::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  // The slot gets its own copy of the condition, which Ready evaluates once per frame pass.
  RoutineScheduler::Get().SetWait(h.promise().id, WaitKind::Until, 0, predicate);
}

}  // namespace Wait

// ---- Scheduler -----------------------------------------------------------------------------------

RoutineScheduler& RoutineScheduler::Get() {
  static RoutineScheduler scheduler;
  return scheduler;
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineId id) {
  // Slot 0 stands for no routine, which is why the loops over the table start at 1.
  if (id.slot == 0 || id.slot >= slots.size()) return nullptr;
  Slot& slot = slots[id.slot];
  return (slot.handle && slot.generation == id.generation) ? &slot : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::Find(RoutineId id) const {
  return const_cast<RoutineScheduler*>(this)->Find(id);
}

RoutineId RoutineScheduler::Register(ObjectId owner, Routine::CoroutineHandle handle) {
  const uint32_t index = slots.Take();
  Slot& slot = slots[index];
  // Slots are reused, so what the last routine left must be reset. The generation is kept, as it
  // becomes part of the new id.
  slot.handle = handle;
  slot.owner = owner;
  slot.wait = WaitKind::None;
  slot.frame = Time::FrameCount();
  slot.running = false;
  slot.killRequested = false;
  slot.cancelled = false;
  slot.waiter = {};
  slot.predicate = nullptr;
  const RoutineId id{index, slot.generation};
  // The awaiters see the coroutine handle alone and find their slot through this id.
  handle.promise().id = id;
  ++running;
  return id;
}

RoutineId RoutineScheduler::Start(ObjectId owner, Routine::CoroutineHandle handle) {
  const RoutineId id = Register(owner, handle);
  // The routine may already have ended when the caller receives the id.
  RunFirstStep(id);
  return id;
}

void RoutineScheduler::RunFirstStep(RoutineId id) {
  if (Find(id)) Resume(id.slot);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return Find(id) != nullptr;
}
bool RoutineScheduler::IsDone(RoutineId id) const {
  return Find(id) == nullptr;
}
size_t RoutineScheduler::RunningCount() const {
  return running;
}

ObjectId RoutineScheduler::OwnerOf(RoutineId id) const {
  const Slot* slot = Find(id);
  return slot ? slot->owner : ObjectId{};
}

void RoutineScheduler::SetWait(RoutineId id, WaitKind kind, double until, std::function<bool()> predicate) {
  Slot* slot = Find(id);
  if (!slot) return;
  slot->wait = kind;
  slot->until = until;
  slot->frame = Time::FrameCount();
  slot->duringEndOfFrame = inEndOfFrame;
  slot->predicate = std::move(predicate);
}

bool RoutineScheduler::WaitFor(RoutineId waiting, RoutineId target) {
  Slot* targetSlot = Find(target);
  Slot* waitingSlot = Find(waiting);
  if (!targetSlot || !waitingSlot) return false;  // nothing to wait for: continue at once
  // A waiter that has since been stopped no longer resolves, so its place can be taken.
  if (targetSlot->waiter.slot != 0 && Find(targetSlot->waiter)) {
    Log::Error("Routine: a routine can be awaited by one other routine only");
    return false;
  }
  targetSlot->waiter = waiting;
  waitingSlot->wait = WaitKind::Routine;
  waitingSlot->cancelled = false;
  return true;
}

bool RoutineScheduler::TakeCancelled(RoutineId id) {
  Slot* slot = Find(id);
  if (!slot) return false;
  const bool cancelled = slot->cancelled;
  // Reading clears the flag, so one cancellation is reported to one await.
  slot->cancelled = false;
  return cancelled;
}

void RoutineScheduler::Resume(uint32_t index) {
  {
    Slot& slot = slots[index];
    if (slot.running) return;
    slot.running = true;
    // Cleared before resuming, because the routine sets its next wait while it runs; clearing
    // afterwards would lose it.
    slot.wait = WaitKind::None;
    slot.predicate = nullptr;
  }
  Routine::CoroutineHandle handle = slots[index].handle;
  handle.resume();
  Slot& slot = slots[index];  // the table may have grown meanwhile
  slot.running = false;
  // Tested before the kill request: a routine that was stopped while running but reached its end
  // counts as completed.
  if (handle.done()) {
    Finish(index, true);
  } else if (slot.killRequested) {
    Finish(index, false);
  }
}

void RoutineScheduler::Finish(uint32_t index, bool completed) {
  Slot& slot = slots[index];
  Routine::CoroutineHandle handle = slot.handle;
  const RoutineId waiter = slot.waiter;
  // The slot is emptied and released before the frame is destroyed, so destructors that call back
  // see this routine as ended and may reuse the slot. Hence the copies of the handle and the
  // waiter.
  slot.handle = {};
  slot.predicate = nullptr;
  slot.waiter = {};
  slots.Release(index);
  --running;
  // Destroying the frame runs the routine's destructors, which may start or stop other routines.
  handle.destroy();

  // Looked up after the destruction, which may have stopped the waiter or moved the table.
  Slot* waiting = Find(waiter);
  if (!waiting || waiting->wait != WaitKind::Routine) return;
  if (completed) {
    // After a normal end the waiter continues at once, within the same frame. After a stop it is
    // marked Ready and continues at the next pass that reaches it.
    Resume(waiter.slot);
  } else {
    waiting->cancelled = true;
    waiting->wait = WaitKind::Ready;
  }
}

void RoutineScheduler::Stop(RoutineId id) {
  Slot* slot = Find(id);
  if (!slot) return;
  if (slot->running) {
    // A frame cannot be destroyed while its code is executing; Resume acts on this flag once
    // control returns.
    slot->killRequested = true;  // ends as soon as it suspends
    return;
  }
  Finish(id.slot, false);
}

void RoutineScheduler::StopOwnedBy(ObjectId owner) {
  for (uint32_t i = 1; i < slots.size(); ++i) {
    Slot& slot = slots[i];
    if (slot.handle && slot.owner == owner) Stop(RoutineId{i, slot.generation});
  }
}

bool RoutineScheduler::Ready(const Slot& slot, bool endOfFrame) const {
  if (slot.running || !slot.handle) return false;
  if (slot.wait == WaitKind::Ready) return true;
  if (endOfFrame) {
    // A wait set earlier in frame 7 ends in that frame's pass. One set during the pass itself is
    // held until frame 8, or a loop waiting for the end of frame could be resumed again in the
    // same pass.
    return slot.wait == WaitKind::EndOfFrame && !(slot.duringEndOfFrame && slot.frame == Time::FrameCount());
  }
  // At least one frame passes, even for a wait of zero seconds.
  if (Time::FrameCount() <= slot.frame) return false;
  switch (slot.wait) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      return Time::TimeSinceStart() >= slot.until;
    case WaitKind::Realtime:
      return Time::RealtimeSinceStartup() >= slot.until;
    case WaitKind::Until:
      return slot.predicate && slot.predicate();
    default:
      return false;
  }
}

void RoutineScheduler::ResumeFrameAndTime() {
  // The size is read again each time, as a resumed routine may start others and grow the table.
  for (uint32_t i = 1; i < slots.size(); ++i)
    if (Ready(slots[i], false)) Resume(i);
}

void RoutineScheduler::ResumeEndOfFrame() {
  inEndOfFrame = true;
  for (uint32_t i = 1; i < slots.size(); ++i)
    if (Ready(slots[i], true)) Resume(i);
  inEndOfFrame = false;
}

void RoutineScheduler::Clear() {
  // Finishing as stopped resumes no waiter on the spot, so routines are not continued while the
  // table is emptied.
  for (uint32_t i = 1; i < slots.size(); ++i)
    if (slots[i].handle) Finish(i, false);
}

}  // namespace engine
