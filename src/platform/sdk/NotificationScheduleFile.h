// NotificationScheduleFile: the schedule of local notifications written out as JSON, on a desktop where
// nothing can show them (no notification service on the session bus, or the game quit before they
// were due). The file always holds the whole schedule: the channels, the notifications still to come
// and why they are recorded instead of shown, so a person can read what the player would have seen.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/Notifications.h"

namespace engine {

struct ScheduledNotification {
  int id = 0;
  Notification notification;
};

class NotificationScheduleFile {
 public:
  // An empty path means the data root's file at the time of each write.
  explicit NotificationScheduleFile(std::string path = {}) : path(std::move(path)) {}

  std::string Path() const;
  bool Exists() const;
  // Writes the whole schedule atomically, sorted by fire time; false (logged) when the file refused.
  bool Write(const std::vector<NotificationChannel>& channels,
             const std::vector<ScheduledNotification>& scheduled, const std::string& reason) const;

  // A fire time as the device's local date and time, "2026-12-24 18:30:05".
  static std::string LocalTimeText(int64_t ticks);

 private:
  std::string path;
};

}  // namespace engine
