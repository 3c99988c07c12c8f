// StartupWiring: the services' stage of the start-up routine, run once per launch right after the
// start-up actions. It initialises the ad manager with the configured zones, reports its events to
// analytics and hangs the advert gate on it, sets up the notifications with their daily-reward
// reminder, and has the game read its A/B group from the analytics service's remote values: now, and
// again whenever fresh remote values arrive.
#pragma once

#include <functional>

namespace Kel {

class StartupWiring {
 public:
  // `onRemoteConfig` is the game's handler of remote values (it reads the group and saves the
  // configuration); it runs once here and then on every delivery for the rest of the run.
  static void Run(std::function<void()> onRemoteConfig);
};

}  // namespace Kel
