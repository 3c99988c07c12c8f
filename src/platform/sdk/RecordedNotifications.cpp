/*
 * Keeps the channels and pending notifications in memory and passes both in full to the schedule
 * file after a change. The result of the write is ignored, so an id is valid even when the file
 * could not be written.
 */
#include "platform/sdk/RecordedNotifications.h"

#include "platform/log/Log.h"

namespace engine {

RecordedNotifications::RecordedNotifications(NotificationScheduleFile file, std::string reason)
    : file(std::move(file)), reason(std::move(reason)) {}

void RecordedNotifications::RegisterChannel(const NotificationChannel& channel) {
  channels.Register(channel);
  (void)file.Write(channels.All(), scheduled, reason);
}

int RecordedNotifications::Schedule(const Notification& notification) {
  // Refused before lastId moves, so a refusal uses up no id; the first accepted notification gets
  // 1.
  if (!channels.Accepts(notification)) return 0;
  scheduled.push_back({++lastId, notification});
  Log::Info("Notifications: '{}' for {} recorded in {}", notification.title,
            NotificationScheduleFile::LocalTimeText(notification.fireTime), file.Path());
  (void)file.Write(channels.All(), scheduled, reason);
  return lastId;
}

void RecordedNotifications::CancelAll() {
  // Read before the clear, which would make it false every time.
  const bool had = !scheduled.empty();
  scheduled.clear();
  // A schedule left by an earlier run is cancelled too.
  if (had || file.Exists()) (void)file.Write(channels.All(), scheduled, reason);
}

}  // namespace engine
