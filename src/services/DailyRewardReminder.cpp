/*
 * Hooks a reminder for the daily reward into notification scheduling. Install only adds the
 * handler; Schedule asks the time source when the event comes, so the source may be set after
 * Install.
 */
#include "services/DailyRewardReminder.h"

#include "config/KelConfig.h"
#include "frame/MonoEx.h"
#include "platform/log/Log.h"
#include "services/LocalNotification.h"

namespace Kel {

namespace {

// A reward this close is as good as ready: no reminder.
constexpr int kReadySeconds = 10;
// A reminder text shorter than this is no "title|message".
constexpr int kShortestReminderText = 5;

DailyRewardReminder::RemainingSeconds remainingSeconds;
// Zero means that no handler is installed.
engine::EventToken installed = 0;

}  // namespace

void DailyRewardReminder::SetRemainingSeconds(RemainingSeconds source) {
  remainingSeconds = std::move(source);
}

bool DailyRewardReminder::Install() {
  const auto daily = KelConfig::DailyReward();
  if (KelConfig::DynamicData()->dailyReward.empty() || daily->interval <= kReadySeconds ||
      !Brimel::MonoEx::HasContent(daily->notif, kShortestReminderText))
    return false;
  // Removing the earlier handler first keeps a repeated Install from scheduling the reminder
  // twice.
  if (installed) Brimel::LocalNotification::OnScheduleNotification.Remove(installed);
  installed = Brimel::LocalNotification::OnScheduleNotification.Add(&DailyRewardReminder::Schedule);
  return true;
}

void DailyRewardReminder::Schedule() {
  const auto daily = KelConfig::DailyReward();
  if (!remainingSeconds) {
    engine::Log::Warning(
        "DailyRewardReminder.Schedule: nothing tells when the daily reward is ready; no reminder");
    return;
  }
  const int remaining = remainingSeconds(daily->timerId, daily->interval);
  // At 11 seconds left the reminder is scheduled, at 10 it is not.
  if (remaining > kReadySeconds)
    Brimel::LocalNotification::SendNotification(remaining, daily->notif, "app_icon");
}

void DailyRewardReminder::ForgetLaunch() {
  // The time source goes too, so the next launch has to set it again.
  remainingSeconds = nullptr;
  if (installed) Brimel::LocalNotification::OnScheduleNotification.Remove(installed);
  installed = 0;
}

}  // namespace Kel
