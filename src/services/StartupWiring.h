// StartupWiring: the services' stage of the start-up routine, run once per launch right after the
// start-up actions. It connects the services to each other (adverts, analytics, notifications, the
// A/B group); until those services exist it only says that there is nothing to wire.
#pragma once

namespace Kel {

class StartupWiring {
 public:
  static void Run();
};

}  // namespace Kel
