#include "platform/sdk/AdNetwork.h"

#include "platform/sdk/DesktopAdNetwork.h"

namespace engine {

namespace {
AdNetwork* currentNetwork = nullptr;
}

AdNetwork& AdNetwork::Current() {
  if (!currentNetwork) {
    // Nothing chosen at start-up (tests, tools): the desktop network with a fixed seed, so runs repeat.
    static DesktopAdNetwork desktop([] {
      DesktopAdNetwork::Settings settings;
      settings.seed = 1;
      return settings;
    }());
    currentNetwork = &desktop;
  }
  return *currentNetwork;
}

void AdNetwork::SetCurrent(AdNetwork* network) {
  currentNetwork = network;
}

}  // namespace engine
