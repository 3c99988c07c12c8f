#include "services/StartupWiring.h"

#include "platform/log/Log.h"

namespace Kel {

void StartupWiring::Run() {
  engine::Log::Info("StartupWiring.Run: no services are wired yet");
}

}  // namespace Kel
