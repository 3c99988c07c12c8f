// LocalNotification: the notifications that bring the player back. Nothing is scheduled while the game
// is in front: when the app goes to the background (or quits) each configured item is scheduled once,
// with a text that rotates from one scheduling to the next, and then the game adds its own (the
// daily-reward reminder) through OnScheduleNotification; when the app comes back everything is
// cancelled. One instance lives on a persistent scene object named "LocalNotification".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "config/LocalNotificationItem.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Brimel {

class LocalNotification : public engine::Component {
  ENGINE_OBJECT(LocalNotification, engine::Component)

 public:
  using Item = Kel::LocalNotificationItem;

  // Raised after the items are scheduled; handlers add notifications of their own. A handler that
  // throws is logged and skipped: the others, and what is already scheduled, stay.
  class ScheduleEvent {
   public:
    engine::EventToken Add(std::function<void()> handler);
    void Remove(engine::EventToken token) { event.Remove(token); }
    size_t Count() const { return event.Count(); }
    void Invoke() { event.Invoke(); }
    void Clear() { event.Clear(); }

   private:
    engine::Event<> event;
  };

  // Notifications are scheduled and not yet cancelled.
  bool localPushScheduled = false;

  static std::vector<Item> items;
  static ScheduleEvent OnScheduleNotification;

  // Sets the items, and creates the persistent "LocalNotification" object when the scene has none.
  static void Initialize(const std::vector<Item>& notifications);
  // `text` is "title|message"; a text without both parts shows nothing.
  static void SendNotification(int delaySeconds, const std::string& text, const std::string& largIcon);
  // Delays under 5 seconds are dropped.
  static void SendNotification(int delaySeconds, const std::string& title, const std::string& message,
                               const std::string& largIcon);
  // Has no "|" in its text, so it shows nothing (kept for the debug tools).
  static void TestNotif(int delayInSeconds);
  // The end of a launch: forgets the items and the handlers, so the next launch starts without them.
  static void ForgetLaunch();

  void ScheduleLocalPush();
  // The preference key counting how often item `index` was scheduled.
  std::string CounterKey(size_t index) const;

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace Brimel
