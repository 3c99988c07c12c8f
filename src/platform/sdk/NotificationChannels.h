// NotificationChannels: the channels a notification backend has been given. A channel registered again
// under the same id replaces the earlier one; a notification is taken only on a registered channel.
#pragma once

#include <string>
#include <vector>

#include "platform/sdk/Notifications.h"

namespace engine {

class NotificationChannels {
 public:
  void Register(const NotificationChannel& channel);
  // The channel with `id`, or nullptr; valid until the next Register.
  [[nodiscard]] const NotificationChannel* Find(const std::string& id) const;
  // True when the notification's channel was registered; the refusal is logged otherwise.
  bool Accepts(const Notification& notification) const;

  const std::vector<NotificationChannel>& All() const { return channels; }

 private:
  std::vector<NotificationChannel> channels;
};

}  // namespace engine
