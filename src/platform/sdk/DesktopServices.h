// DesktopServices: the desktop's stand-ins for the phone SDKs, one of each, owned by a launch on the
// desktop (the app, the test harness, a tool) and chosen for as long as it lives. A slot the launch
// filled first (the app's own advert network, a test's fake) keeps its choice.
#pragma once

#include "platform/sdk/DesktopAdNetwork.h"
#include "platform/sdk/DesktopAnalytics.h"
#include "platform/sdk/DeviceInfo.h"
#include "platform/sdk/JavaBridge.h"
#include "platform/sdk/RecordedNotifications.h"
#include "platform/sdk/ShareSheet.h"
#include "platform/sdk/Vibrator.h"

namespace engine {

class DesktopServices {
 public:
  DesktopServices();
  ~DesktopServices();
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

 private:
  DesktopAdNetwork adverts;
  DesktopAnalytics analytics;
  DesktopJavaBridge java;
  DesktopDeviceInfo device;
  RecordedNotifications notifications;
  DesktopShareSheet shareSheet;
  DesktopVibrator vibrator;
};

}  // namespace engine
