// DbusNotifications: local notifications on a Linux desktop, shown by the desktop's notification
// service (org.freedesktop.Notifications on the session bus). The desktop service shows a notification
// at once, so the schedule is kept here: a worker thread waits for each fire time and then posts it,
// also while the game's window sleeps in the background. Every bus call is made on that thread, so the
// game never waits for the desktop. What is still to come when the game quits can no longer be shown:
// it is recorded in the schedule file.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/NotificationChannels.h"
#include "platform/sdk/NotificationScheduleFile.h"
#include "platform/sdk/Notifications.h"

struct DBusConnection;

namespace engine {

class DbusNotifications final : public NotificationService {
 public:
  // Connects to the bus at `address` and asks its notification service who it is. Nothing, with
  // `why` saying what failed, when the bus or the service is not there.
  [[nodiscard]] static std::unique_ptr<DbusNotifications> Connect(const std::string& address,
                                                                  NotificationScheduleFile leftovers,
                                                                  std::string iconFolder, std::string& why);
  ~DbusNotifications() override;
  DbusNotifications(const DbusNotifications&) = delete;
  DbusNotifications& operator=(const DbusNotifications&) = delete;

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const Notification& notification) override;
  void CancelAll() override;

  // The desktop service's name and version, as it gave them.
  const std::string& ServerName() const { return serverName; }

 private:
  DbusNotifications(DBusConnection* connection, std::string serverName, NotificationScheduleFile leftovers,
                    std::string iconFolder);
  void Run();
  // Posts a notification now; the desktop's id for it, or 0 when the desktop refused.
  uint32_t Show(const ScheduledNotification& scheduled, int importance);
  void Close(uint32_t desktopId);
  std::string IconUri(const std::string& name) const;

  DBusConnection* connection;
  std::string serverName;
  NotificationScheduleFile leftovers;
  std::string iconFolder;

  std::mutex mutex;
  std::condition_variable wake;
  NotificationChannels channels;
  std::vector<ScheduledNotification> pending;  // sorted by fire time
  std::vector<uint32_t> shown;                 // desktop ids
  std::vector<uint32_t> toClose;
  uint64_t cancels = 0;  // a notification posted across a cancel is taken back at once
  int lastId = 0;
  bool stopping = false;
  std::thread worker;
};

}  // namespace engine
