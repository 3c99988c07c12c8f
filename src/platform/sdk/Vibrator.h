// Vibrator: the device's vibration motor. On a phone it is the platform's vibrator service; a desktop has
// no motor, so its stand-in logs each vibration and keeps a count and the last one for the debug tools.
// Tests install a fake that records the calls.
#pragma once

#include <cstdint>

namespace engine {

class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual bool HasVibrator() = 0;
  virtual bool HasAmplitudeControl() = 0;
  virtual void Vibrate(int64_t milliseconds) = 0;
  // A one-shot vibration at `amplitude` (1 to 255).
  virtual void Vibrate(int64_t milliseconds, int amplitude) = 0;
  virtual void Cancel() = 0;
};

class DesktopVibrator final : public Vibrator {
 public:
  struct Stats {
    int count = 0;  // vibrations since start
    int cancels = 0;
    int64_t lastMilliseconds = 0;
    int lastAmplitude = 0;     // 0 for the device's default strength
    double lastRealTime = -1;  // when the last one started, in real seconds since start
  };

  bool HasVibrator() override { return true; }
  bool HasAmplitudeControl() override { return true; }
  void Vibrate(int64_t milliseconds) override;
  void Vibrate(int64_t milliseconds, int amplitude) override;
  void Cancel() override;
  const Stats& GetStats() const { return stats; }

 private:
  Stats stats;
};

}  // namespace engine
