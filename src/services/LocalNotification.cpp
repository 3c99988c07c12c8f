/*
 * Leaving the app turns the stored items into system notifications, and starting or returning
 * cancels them. Initialize stores the items and makes sure an instance exists; the pause and quit
 * callbacks then reach ScheduleLocalPush, which picks one text per item and has SendNotification
 * split it and hand it to the notification service. The flag localPushScheduled joins both
 * directions: set on scheduling and cleared on resume, it keeps a pause followed by a quit from
 * scheduling twice. Items and handlers are static, so they stay until ForgetLaunch empties them.
 */
#include "services/LocalNotification.h"

#include <exception>

#include "platform/app/Application.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Services.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "platform/sdk/Notifications.h"
#include "platform/storage/Preferences.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(LocalNotification, "LocalNotification") {
  type.Field("localPushScheduled", &LocalNotification::localPushScheduled);
}

std::vector<LocalNotification::Item> LocalNotification::items;
LocalNotification::ScheduleEvent LocalNotification::OnScheduleNotification;

namespace {

// A notification closer than this would show while the player is still leaving the game.
constexpr int kShortestDelaySeconds = 5;
constexpr int kHighImportance = 4;
constexpr int kPrivateOnLockScreen = 0;

engine::NotificationChannel GameChannel() {
  engine::NotificationChannel channel;
  // SendNotification puts this same identifier in channelId, so the two must change together.
  channel.id = engine::Application::Identifier();
  channel.name = engine::Application::ProductName();
  channel.description = "Generic notifications";
  channel.importance = kHighImportance;
  channel.lockScreenVisibility = kPrivateOnLockScreen;
  return channel;
}

}  // namespace

engine::EventToken LocalNotification::ScheduleEvent::Add(std::function<void()> handler) {
  // The wrapper is what gets registered, so the returned token removes handler and guard together,
  // and no exception travels through Invoke into the pause or quit callback.
  return event.Add([handler = std::move(handler)] {
    try {
      handler();
    } catch (const std::exception& e) {
      engine::Log::Warning("LocalNotification.OnScheduleNotification: a handler failed: {}", e.what());
    } catch (...) {
      engine::Log::Warning("LocalNotification.OnScheduleNotification: a handler failed");
    }
  });
}

void LocalNotification::Initialize(const std::vector<Item>& notifications) {
  // Stored before the early return, so a second call replaces the list that the existing instance
  // reads at its next scheduling.
  items = notifications;
  if (engine::LiveScene().FindObjectOfType<LocalNotification>()) return;
  engine::GameObject* object = engine::GameObject::Create("LocalNotification");
  object->AddComponent<LocalNotification>();
  object->DontDestroyOnLoad();
}

void LocalNotification::SendNotification(int delaySeconds, const std::string& text,
                                         const std::string& largIcon) {
  if (text.empty()) return;
  const size_t bar = text.find('|');
  if (bar == std::string::npos) return;
  const size_t next = text.find('|', bar + 1);
  const std::string title = text.substr(0, bar);
  // Anything after a second bar is dropped: "Hi|Come back|x" has bars at 2 and 12, so the message
  // is the 9 characters "Come back".
  const std::string message =
      text.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
  if (title.empty() || message.empty()) return;
  SendNotification(delaySeconds, title, message, largIcon);
}

void LocalNotification::SendNotification(int delaySeconds, const std::string& title,
                                         const std::string& message, const std::string& largIcon) {
  if (delaySeconds < kShortestDelaySeconds) return;
  engine::Notification notification;
  notification.channelId = engine::Application::Identifier();
  notification.title = title;
  notification.text = message;
  notification.largeIcon = largIcon;
  notification.fireTime =
      engine::DateTime::NowTicks() + static_cast<int64_t>(delaySeconds) * engine::DateTime::kTicksPerSecond;
  (void)engine::Service<engine::NotificationService>().Schedule(notification);
}

void LocalNotification::TestNotif(int delayInSeconds) {
  SendNotification(delayInSeconds, "This is a test!", "app_icon");
}

void LocalNotification::ForgetLaunch() {
  items.clear();
  OnScheduleNotification.Clear();
}

std::string LocalNotification::CounterKey(size_t index) const {
  // Counters belong to a position in the list and to the object's name: reordering the items hands
  // their counters to one another, and renaming the object starts new ones.
  return gameObject->name + ".Notif." + std::to_string(index) + ".Index";
}

void LocalNotification::ScheduleLocalPush() {
  if (localPushScheduled) return;
  localPushScheduled = true;
  engine::Service<engine::NotificationService>().RegisterChannel(GameChannel());
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    // An empty list would make the modulo below divide by zero; its counter stays untouched.
    if (item.texts.empty()) continue;
    const std::string key = CounterKey(i);
    const int n = engine::Prefs::GetInt(key, 0);
    // The counter wraps at the end of the int range; a negative one still picks a text.
    engine::Prefs::SetInt(key, static_cast<int>(static_cast<uint32_t>(n) + 1u));
    const int count = static_cast<int>(item.texts.size());
    // With 3 texts, n = 5 picks text 2, and n = -4 gives -1, then 2 after adding the count.
    SendNotification(item.delay, item.texts[((n % count) + count) % count], "app_icon");
  }
  OnScheduleNotification.Invoke();
}

void LocalNotification::Start() {
  // Removes what an earlier run scheduled when it was left.
  engine::Service<engine::NotificationService>().CancelAll();
}

void LocalNotification::OnApplicationPause(bool paused) {
  if (paused) {
    ScheduleLocalPush();
    return;
  }
  engine::Service<engine::NotificationService>().CancelAll();
  // Without this reset the next pause would schedule nothing.
  localPushScheduled = false;
}

void LocalNotification::OnApplicationQuit() {
  ScheduleLocalPush();
}

}  // namespace Brimel
