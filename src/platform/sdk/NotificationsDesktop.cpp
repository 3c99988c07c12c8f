#include <sys/stat.h>

#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/sdk/DbusNotifications.h"
#include "platform/sdk/Notifications.h"
#include "platform/sdk/RecordedNotifications.h"

namespace engine {

namespace {

// The session bus as the desktop announces it: the environment's address, else systemd's socket in
// the runtime folder. Nothing else is tried: libdbus's own fallback would start a bus of its own.
std::string SessionBusAddress(std::string& why) {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::string socket = std::string(runtime) + "/bus";
    struct stat info {};
    if (stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode)) return "unix:path=" + socket;
  }
  why = "no session bus (DBUS_SESSION_BUS_ADDRESS is not set)";
  return {};
}

}  // namespace

std::unique_ptr<NotificationService> NotificationService::CreateForPlatform(const std::string& scheduleFile,
                                                                            const std::string& iconFolder) {
  std::string why;
  const std::string address = SessionBusAddress(why);
  if (!address.empty()) {
    if (auto desktop =
            DbusNotifications::Connect(address, NotificationScheduleFile(scheduleFile), iconFolder, why)) {
      Log::Info("Notifications: shown by the desktop's notification service, {}", desktop->ServerName());
      return desktop;
    }
  }
  Log::Info("Notifications: {}; the schedule is recorded in {}", why, scheduleFile);
  return std::make_unique<RecordedNotifications>(
      NotificationScheduleFile(scheduleFile), "Nothing on this desktop can show notifications: " + why + ".");
}

}  // namespace engine
