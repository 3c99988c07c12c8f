/*
 * Registers a notification's delay and texts with the reflection under their field names.
 */
#include "config/LocalNotificationItem.h"

#include "platform/reflect/Fields.h"

namespace Kel {

ENGINE_DEFINE_TYPE(LocalNotificationItem, "LocalNotification.Item") {
  type.Field("delay", &LocalNotificationItem::delay).Field("texts", &LocalNotificationItem::texts);
}

}  // namespace Kel
