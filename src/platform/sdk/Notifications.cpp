#include "platform/sdk/Notifications.h"

#include "platform/sdk/RecordedNotifications.h"
#include "platform/storage/Paths.h"

namespace engine {

namespace {

NotificationService* currentNotifications = nullptr;

}  // namespace

NotificationService& NotificationService::Current() {
  if (!currentNotifications) {
    static RecordedNotifications recorded(NotificationScheduleFile{},
                                          "No notification service was chosen at start-up.");
    currentNotifications = &recorded;
  }
  return *currentNotifications;
}

void NotificationService::SetCurrent(NotificationService* service) {
  currentNotifications = service;
}

std::string NotificationService::ScheduleFile() {
  return Paths::DataRoot() + "/notifications.json";
}

}  // namespace engine
