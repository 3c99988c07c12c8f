#include "platform/sdk/Vibrator.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace engine {

void DesktopVibrator::Vibrate(int64_t milliseconds) {
  // Amplitude 0 stands for the default strength, so both overloads share one count.
  Vibrate(milliseconds, 0);
}

void DesktopVibrator::Vibrate(int64_t milliseconds, int amplitude) {
  ++stats.count;
  stats.lastMilliseconds = milliseconds;
  stats.lastAmplitude = amplitude;
  stats.lastRealTime = Time::RealtimeSinceStartup();
  // Told in a line made on the stack: a ring that breaks in play vibrates, and play allocates nothing.
  char line[96];
  const auto made =
      amplitude > 0
          ? fmt::format_to_n(line, sizeof line, "Vibrator: {} ms at strength {} (vibration {})", milliseconds,
                             amplitude, stats.count)
          : fmt::format_to_n(line, sizeof line, "Vibrator: {} ms (vibration {})", milliseconds, stats.count);
  Log::Write(LogLevel::Message, std::string_view(line, std::min(made.size, sizeof line)));
}

void DesktopVibrator::Cancel() {
  // The count and last vibration stay as they were.
  ++stats.cancels;
}

}  // namespace engine
