/*
 * Asking for this path configures the data folders if nothing has yet.
 */
#include "platform/sdk/Notifications.h"

#include "platform/storage/Paths.h"

namespace engine {

std::string NotificationService::ScheduleFile() {
  return Paths::DataRoot() + "/notifications.json";
}

}  // namespace engine
