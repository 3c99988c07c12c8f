#include "platform/log/Log.h"
#include "platform/sdk/Notifications.h"
#include "platform/sdk/RecordedNotifications.h"

namespace engine {

// A page cannot wake itself to remind a player who closed it, so the browser build leaves reminders
// out: the schedule is recorded in the data folder, saying so, like a desktop without a notification
// service.
std::unique_ptr<NotificationService> NotificationService::CreateForPlatform(const std::string& scheduleFile,
                                                                            const std::string&) {
  Log::Info("Notifications: the browser build shows none; the schedule is recorded in {}", scheduleFile);
  return std::make_unique<RecordedNotifications>(NotificationScheduleFile(scheduleFile),
                                                 "The browser build of the game shows no notifications.");
}

}  // namespace engine
