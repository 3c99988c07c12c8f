// FakeNotifications: a notification service for tests. It records the channels, every scheduled
// notification and every cancel, and keeps the pending ones as a device would; it installs itself
// while it lives.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Services.h"
#include "platform/sdk/Notifications.h"

namespace testing_support {

class FakeNotifications final : public engine::NotificationService {
 public:
 private:
  // Chosen for as long as the fake lives; what was chosen before comes back after it.
  engine::ServiceChoice<engine::NotificationService> choice{this};

 public:
  FakeNotifications() {}
  ~FakeNotifications() override = default;

  void RegisterChannel(const engine::NotificationChannel& channel) override { channels.push_back(channel); }
  int Schedule(const engine::Notification& notification) override {
    const bool known =
        std::any_of(channels.begin(), channels.end(),
                    [&](const engine::NotificationChannel& c) { return c.id == notification.channelId; });
    if (!known) return 0;
    scheduled.push_back(notification);
    pending.push_back(notification);
    return static_cast<int>(scheduled.size());
  }
  void CancelAll() override {
    ++cancels;
    pending.clear();
  }

  // "title/message" of each pending notification, in the order scheduled.
  std::vector<std::string> PendingTexts() const {
    std::vector<std::string> texts;
    for (const engine::Notification& n : pending) texts.push_back(n.title + "/" + n.text);
    return texts;
  }

  std::vector<engine::NotificationChannel> channels;
  std::vector<engine::Notification> scheduled;  // everything ever scheduled
  std::vector<engine::Notification> pending;    // scheduled since the last cancel
  int cancels = 0;
};

}  // namespace testing_support
