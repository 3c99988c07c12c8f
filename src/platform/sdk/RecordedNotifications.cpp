#include "platform/sdk/RecordedNotifications.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace engine {

RecordedNotifications::RecordedNotifications(NotificationScheduleFile file, std::string reason)
    : file(std::move(file)), reason(std::move(reason)) {}

void RecordedNotifications::RegisterChannel(const NotificationChannel& channel) {
  auto same = std::find_if(channels.begin(), channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (same != channels.end()) {
    *same = channel;
  } else {
    channels.push_back(channel);
  }
  (void)file.Write(channels, scheduled, reason);
}

int RecordedNotifications::Schedule(const Notification& notification) {
  const bool known = std::any_of(channels.begin(), channels.end(), [&](const NotificationChannel& c) {
    return c.id == notification.channelId;
  });
  if (!known) {
    Log::Error("Notifications: '{}' is for channel '{}', which was never registered", notification.title,
               notification.channelId);
    return 0;
  }
  scheduled.push_back({++lastId, notification});
  Log::Info("Notifications: '{}' for {} recorded in {}", notification.title,
            NotificationScheduleFile::LocalTimeText(notification.fireTime), file.Path());
  (void)file.Write(channels, scheduled, reason);
  return lastId;
}

void RecordedNotifications::CancelAll() {
  const bool had = !scheduled.empty();
  scheduled.clear();
  // A schedule left by an earlier run is cancelled too.
  if (had || file.Exists()) (void)file.Write(channels, scheduled, reason);
}

}  // namespace engine
