#include "platform/sdk/Vibrator.h"

#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace engine {

void DesktopVibrator::Vibrate(int64_t milliseconds) {
  Vibrate(milliseconds, 0);
}

void DesktopVibrator::Vibrate(int64_t milliseconds, int amplitude) {
  ++stats.count;
  stats.lastMilliseconds = milliseconds;
  stats.lastAmplitude = amplitude;
  stats.lastRealTime = Time::RealtimeSinceStartup();
  if (amplitude > 0) {
    Log::Info("Vibrator: {} ms at strength {} (vibration {})", milliseconds, amplitude, stats.count);
  } else {
    Log::Info("Vibrator: {} ms (vibration {})", milliseconds, stats.count);
  }
}

void DesktopVibrator::Cancel() {
  ++stats.cancels;
}

}  // namespace engine
