#include "platform/sdk/AdNetwork.h"

#include "platform/sdk/DesktopAdNetwork.h"

namespace engine {

namespace {
AdNetwork* currentNetwork = nullptr;
}

AdNetwork& AdNetwork::Current() {
  if (!currentNetwork) {
    static DesktopAdNetwork desktop;
    currentNetwork = &desktop;
  }
  return *currentNetwork;
}

void AdNetwork::SetCurrent(AdNetwork* network) {
  currentNetwork = network;
}

}  // namespace engine
