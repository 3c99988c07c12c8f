#include "screens/boot/SocialAndSharing.h"

#include "config/KelConfig.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"

namespace Kel {

bool SocialAndSharing::OpenPage() {
  const std::string& store = KelConfig::Instance().storePage;
  if (store.empty()) {
    engine::Log::Warning("SocialAndSharing.OpenPage: no store page is configured");
    return false;
  }
  return engine::Application::OpenURL(store + engine::Application::Identifier());
}

}  // namespace Kel
