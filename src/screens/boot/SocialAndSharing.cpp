/*
 * Both page openers share one helper that joins a configured address to the application identifier
 * and returns the platform's answer unchanged.
 */
#include "screens/boot/SocialAndSharing.h"

#include <string>

#include "config/KelConfig.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"

namespace Kel {

namespace {

bool OpenWithIdentifier(const std::string& address, const char* operation) {
  if (address.empty()) {
    engine::Log::Warning("SocialAndSharing.{}: no address is configured", operation);
    return false;
  }
  // Nothing is put between the two parts, so the configured address must end exactly where the
  // identifier begins.
  return engine::Application::OpenURL(address + engine::Application::Identifier());
}

}  // namespace

bool SocialAndSharing::OpenPage() {
  return OpenWithIdentifier(KelConfig::Instance().storePage, "OpenPage");
}

bool SocialAndSharing::OpenReviewPage() {
  return OpenWithIdentifier(KelConfig::Instance().reviewPage, "OpenReviewPage");
}

}  // namespace Kel
