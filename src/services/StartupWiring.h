// StartupWiring: the services' stage of the start-up routine, run once per launch right after the
// start-up actions. It connects the services to each other (adverts, analytics, notifications, the
// A/B group); so far it sets up the notifications and their daily-reward reminder.
#pragma once

namespace Kel {

class StartupWiring {
 public:
  static void Run();
};

}  // namespace Kel
