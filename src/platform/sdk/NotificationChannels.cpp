/*
 * Keeps a list of channels, one per id, and checks notifications against it with a linear search.
 */
#include "platform/sdk/NotificationChannels.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace engine {

void NotificationChannels::Register(const NotificationChannel& channel) {
  // Overwriting the entry in place keeps ids unique, so Find's first match is the only one, and
  // leaves the channel at its position in the list.
  auto same = std::find_if(channels.begin(), channels.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (same != channels.end()) {
    *same = channel;
  } else {
    channels.push_back(channel);
  }
}

const NotificationChannel* NotificationChannels::Find(const std::string& id) const {
  auto found = std::find_if(channels.begin(), channels.end(),
                            [&](const NotificationChannel& c) { return c.id == id; });
  return found != channels.end() ? &*found : nullptr;
}

bool NotificationChannels::Accepts(const Notification& notification) const {
  if (Find(notification.channelId)) return true;
  Log::Error("Notifications: '{}' is for channel '{}', which was never registered", notification.title,
             notification.channelId);
  return false;
}

}  // namespace engine
