// DailyRewardReminder: the notification that says the daily chest is ready. Installed at start-up when
// the configuration has a reminder text; each time notifications are scheduled it asks how long the
// daily reward's timer still runs and, when that is more than ten seconds, schedules the reminder for
// the moment the chest becomes ready.
#pragma once

#include <functional>

#include "platform/core/Event.h"

namespace Kel {

class DailyRewardReminder {
 public:
  // Seconds until the daily reward of timer `timerId` is ready (zero or less once it is); `interval`
  // starts the countdown when the timer does not exist yet. The online timers feed it; while nothing
  // does, no reminder is scheduled (and the log says so).
  using RemainingSeconds = std::function<int(int timerId, int interval)>;
  static void SetRemainingSeconds(RemainingSeconds source);

  // Adds the reminder to the notifications' scheduling when the configuration asks for one (a daily
  // reward, an interval over ten seconds, a reminder text); whether it did. Installs it once however
  // often it is called.
  static bool Install();
  // Schedules the reminder now, when the daily reward is more than ten seconds away.
  static void Schedule();
  // The end of a launch: the next one installs the reminder again.
  static void ForgetLaunch();
};

}  // namespace Kel
