// RecordedNotifications: the desktop's notification backend where nothing can show a notification (no
// notification service on the session bus, as in a terminal session or under CI). Every change of the
// schedule rewrites the schedule file in the data folder, and each notification is logged.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/NotificationChannels.h"
#include "platform/sdk/NotificationScheduleFile.h"
#include "platform/sdk/Notifications.h"

namespace engine {

class RecordedNotifications final : public NotificationService {
 public:
  // `reason` says why nothing is shown; it heads the file.
  RecordedNotifications(NotificationScheduleFile file, std::string reason);

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const Notification& notification) override;
  void CancelAll() override;

  const std::vector<ScheduledNotification>& Scheduled() const { return scheduled; }

 private:
  NotificationScheduleFile file;
  std::string reason;
  NotificationChannels channels;
  std::vector<ScheduledNotification> scheduled;
  int lastId = 0;
};

}  // namespace engine
