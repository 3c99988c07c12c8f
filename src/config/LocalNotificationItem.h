// One local notification of the configuration: its delay and alternative texts ("title|message").
// The notification service reaches it as LocalNotification::Item.
#pragma once

#include <string>
#include <vector>

#include "platform/reflect/TypeInfo.h"

namespace Kel {

struct LocalNotificationItem {
  ENGINE_RECORD(LocalNotificationItem)

 public:
  int delay = 86400;  // seconds from scheduling
  std::vector<std::string> texts;
};

}  // namespace Kel
