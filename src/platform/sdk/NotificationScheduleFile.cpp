/*
 * Writes the notification channels and the pending notifications to one JSON file, replacing the
 * whole schedule on each call. Write sorts the notifications by fire time, turns both lists into
 * JSON, moves aside anything in the way that is not a file, and reports the outcome to
 * SaveFailures as well as to its caller.
 */
#include "platform/sdk/NotificationScheduleFile.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/DateTime.h"
#include "platform/log/Log.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/storage/Files.h"
#include "platform/storage/SaveFailures.h"

namespace engine {

namespace {

Json ChannelJson(const NotificationChannel& channel) {
  Json json;
  json["id"] = channel.id;
  json["name"] = channel.name;
  json["description"] = channel.description;
  json["importance"] = channel.importance;
  json["canBypassDnd"] = channel.canBypassDnd;
  json["canShowBadge"] = channel.canShowBadge;
  json["enableLights"] = channel.enableLights;
  json["enableVibration"] = channel.enableVibration;
  json["vibrationPattern"] = channel.vibrationPattern;
  json["lockScreenVisibility"] = channel.lockScreenVisibility;
  return json;
}

Json ScheduledJson(const ScheduledNotification& scheduled) {
  const Notification& n = scheduled.notification;
  Json json;
  json["id"] = scheduled.id;
  json["channel"] = n.channelId;
  json["title"] = n.title;
  json["text"] = n.text;
  json["smallIcon"] = n.smallIcon;
  json["largeIcon"] = n.largeIcon;
  // The text is for people to read and stops at whole seconds; `fireTicks` beside it keeps the
  // exact value.
  json["fireTime"] = NotificationScheduleFile::LocalTimeText(n.fireTime);
  json["fireTicks"] = n.fireTime;
  return json;
}

}  // namespace

std::string NotificationScheduleFile::Path() const {
  // Looked up on each call while no path of its own is set, so the service's current schedule file
  // is the one used.
  return path.empty() ? NotificationService::ScheduleFile() : path;
}

bool NotificationScheduleFile::Exists() const {
  return Files::Exists(Path());
}

bool NotificationScheduleFile::Write(const std::vector<NotificationChannel>& channels,
                                     const std::vector<ScheduledNotification>& scheduled,
                                     const std::string& reason) const {
  // Pointers are sorted, so the caller's list keeps its order and nothing is copied; the stable
  // sort leaves notifications with equal fire times in the order they were given.
  std::vector<const ScheduledNotification*> byTime;
  for (const ScheduledNotification& s : scheduled) byTime.push_back(&s);
  std::stable_sort(byTime.begin(), byTime.end(), [](const auto* a, const auto* b) {
    return a->notification.fireTime < b->notification.fireTime;
  });
  Json json;
  json["reason"] = reason;
  // Set to an array up front, so an empty list is written as [] and the key is still there.
  json["channels"] = Json::array();
  for (const NotificationChannel& channel : channels) json["channels"].push_back(ChannelJson(channel));
  json["notifications"] = Json::array();
  for (const ScheduledNotification* s : byTime) json["notifications"].push_back(ScheduledJson(*s));
  std::string error;
  const std::string file = Path();
  // A folder in the file's place would refuse every write; it is kept aside like a broken save.
  if (const Files::Entry entry = Files::Inspect(file);
      entry.kind != Files::Kind::Missing && entry.kind != Files::Kind::File) {
    if (const auto kept = Files::SetAside(file, &error)) {
      Log::Error("Notifications: {} was {}; kept as '{}', and the schedule written afresh", file, entry.what,
                 std::filesystem::path(*kept).filename().string());
    }
  }
  if (Files::WriteAtomic(file, json.dump(2) + "\n", &error)) {
    // Success and failure are reported under the same name, so the two calls have to keep the same
    // wording.
    SaveFailures::Succeeded("the notification schedule");
    return true;
  }
  SaveFailures::Failed("the notification schedule", "the notification schedule, " + error);
  return false;
}

// Ticks are counted from the Unix epoch and cut to whole seconds: 90 seconds' worth of ticks past
// kUnixEpochTicks gives "1970-01-01 00:01:30".
std::string NotificationScheduleFile::LocalTimeText(int64_t ticks) {
  // Local ticks read as if they were universal give the local broken-down time.
  const std::time_t seconds =
      static_cast<std::time_t>((ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond);
  std::tm parts{};
  // The ticks are local already, so a conversion that applied the time zone would shift them a
  // second time.
  gmtime_r(&seconds, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
  return text;
}

}  // namespace engine
