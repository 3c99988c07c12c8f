// FakeDeviceClock: the device's date and time as a test sets it. While it lives the wall clock
// (engine::DateTime) reads its value, which only moves when told to, forward or back, as a player may
// move the phone's clock. The engine's frame clock is apart from it: a test that lets time pass moves
// both.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/core/DateTime.h"

namespace testing_support {

class FakeDeviceClock {
 public:
  // 2026-03-02 12:00:00 UTC, a moment far from any daylight-saving change.
  static constexpr int64_t kStartUnixSeconds = 1772452800;

  FakeDeviceClock() {
    nanoseconds = kStartUnixSeconds * kNanosecondsPerSecond;
    engine::DateTime::unixNanosecondsForTests = [] { return nanoseconds.load(); };
  }
  ~FakeDeviceClock() { engine::DateTime::unixNanosecondsForTests = nullptr; }
  FakeDeviceClock(const FakeDeviceClock&) = delete;
  FakeDeviceClock& operator=(const FakeDeviceClock&) = delete;

  // Moves the clock by `seconds` (back when negative).
  void Move(double seconds) { nanoseconds.fetch_add(static_cast<int64_t>(seconds * kNanosecondsPerSecond)); }
  int64_t UnixSeconds() const { return nanoseconds / kNanosecondsPerSecond; }

 private:
  static constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;
  // Atomic: the notification service's thread reads the clock while the test moves it.
  static inline std::atomic<int64_t> nanoseconds{0};
};

}  // namespace testing_support
