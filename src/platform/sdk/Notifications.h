// Notifications: the device's local-notification service, which shows the player a notification at a
// set time even while the game is in the background. Notifications are posted on channels registered
// first (a channel carries the importance and the lock-screen manners). The desktop backend shows them
// through the desktop's notification service, or records the schedule in a file where there is none;
// tests install a fake that records the calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // 0 (none) to 5 (max); 4 is "high": shown at once, over other windows
  bool canBypassDnd = false;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  std::vector<int64_t> vibrationPattern;  // milliseconds off, on, off ...
  int lockScreenVisibility = 0;           // -1 secret, 0 private, 1 public
};

struct Notification {
  std::string channelId;
  std::string title;
  std::string text;
  std::string smallIcon;  // icon names of the app package; empty for none
  std::string largeIcon;
  int64_t fireTime = 0;  // the device's local date and time, in DateTime ticks
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  // Registers a channel, or updates the one with the same id.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules a notification; its id, or 0 when refused (a channel that was never registered).
  virtual int Schedule(const Notification& notification) = 0;
  // Cancels every scheduled notification and takes back the ones already shown.
  virtual void CancelAll() = 0;

  // The platform's backend, chosen once at start-up. The desktop's: its notification service when the
  // session bus has one, else the schedule recorded in `scheduleFile`; `iconFolder` holds the icons by
  // name (NAME.png). The browser's: the recorded schedule, since the game shows no notifications there.
  [[nodiscard]] static std::unique_ptr<NotificationService> CreateForPlatform(const std::string& scheduleFile,
                                                                              const std::string& iconFolder);
  // Where the desktop records the schedule: "notifications.json" in the data root.
  static std::string ScheduleFile();
};

}  // namespace engine
