/*
 * Fills the empty service slots with the desktop implementations on construction and empties them
 * again on destruction. Both directions compare the slot first, so a service chosen by someone
 * else is neither replaced nor removed.
 */
#include "platform/sdk/DesktopServices.h"

#include "platform/core/Services.h"

namespace engine {

namespace {

DesktopAdNetwork::Settings RepeatableAdverts() {
  // A fixed seed, so that runs which do not choose their own network repeat.
  DesktopAdNetwork::Settings settings;
  settings.seed = 1;
  return settings;
}

template <class T>
void ChooseUnlessChosen(T* mine) {
  T*& slot = Services::Get().Slot<T>();
  if (!slot) slot = mine;
}

template <class T>
void Unchoose(T* mine) {
  T*& slot = Services::Get().Slot<T>();
  if (slot == mine) slot = nullptr;
}

}  // namespace

DesktopServices::DesktopServices()
    : adverts(RepeatableAdverts()),
      notifications(NotificationScheduleFile{}, "No notification service was chosen at start-up.") {
  // The interface is named explicitly because the slot is looked up by type; deduced from the
  // argument, it would be the slot of DesktopAdNetwork.
  ChooseUnlessChosen<AdNetwork>(&adverts);
  ChooseUnlessChosen<AnalyticsSdk>(&analytics);
  ChooseUnlessChosen<JavaBridge>(&java);
  ChooseUnlessChosen<DeviceInfo>(&device);
  ChooseUnlessChosen<NotificationService>(&notifications);
  ChooseUnlessChosen<ShareSheet>(&shareSheet);
  ChooseUnlessChosen<Vibrator>(&vibrator);
}

// Runs before the members are destroyed, so no slot is left pointing at one of them.
DesktopServices::~DesktopServices() {
  Unchoose<AdNetwork>(&adverts);
  Unchoose<AnalyticsSdk>(&analytics);
  Unchoose<JavaBridge>(&java);
  Unchoose<DeviceInfo>(&device);
  Unchoose<NotificationService>(&notifications);
  Unchoose<ShareSheet>(&shareSheet);
  Unchoose<Vibrator>(&vibrator);
}

}  // namespace engine
