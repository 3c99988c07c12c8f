// FakeVibrator: a vibrator for tests. It records every call and answers HasVibrator and amplitude
// control as the test sets them; it installs itself while it lives.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/Vibration.h"
#include "platform/core/Services.h"
#include "platform/sdk/Vibrator.h"

namespace testing_support {

class FakeVibrator final : public engine::Vibrator {
 public:
  struct Call {
    std::string kind;  // "vibrate" or "cancel"
    int64_t milliseconds = 0;
    int amplitude = 0;
    bool operator==(const Call&) const = default;
  };

 private:
  // Chosen for as long as the fake lives; what was chosen before comes back after it.
  engine::ServiceChoice<engine::Vibrator> choice{this};

 public:
  FakeVibrator(bool hasVibrator = true, bool hasAmplitude = false)
      : present(hasVibrator), amplitude(hasAmplitude) {}

  bool HasVibrator() override { return present; }
  bool HasAmplitudeControl() override { return amplitude; }
  void Vibrate(int64_t milliseconds) override { calls.push_back({"vibrate", milliseconds, 0}); }
  void Vibrate(int64_t milliseconds, int strength) override {
    calls.push_back({"vibrate", milliseconds, strength});
  }
  void Cancel() override { calls.push_back({"cancel", 0, 0}); }

  std::vector<Call> calls;

 private:
  bool present;
  bool amplitude;
};

}  // namespace testing_support
