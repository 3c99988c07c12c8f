/*
 * Start hides the spot and launches a routine that shows it again once a remote configuration has
 * been accepted or the wait runs out. The request's callback and the routine share one flag, which
 * the routine checks every frame.
 */
#include "showcase/ShowcaseCrossVideo.h"

#include <memory>
#include <optional>

#include "config/KelConfig.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/reflect/Fields.h"
#include "screens/boot/KelGame.h"
#include "services/Http.h"

namespace Brimel {

ENGINE_DEFINE_TYPE(ShowcaseCrossVideo, "ShowcaseCrossVideo") {
  type.Field("spot", &ShowcaseCrossVideo::spot);
  type.Field("wait", &ShowcaseCrossVideo::wait);
}

void ShowcaseCrossVideo::Start() {
  if (engine::GameObject* shown = spot.Get()) shown->SetActive(false);
  StartRoutine(ShowWhenConfigured());
}

engine::Routine ShowcaseCrossVideo::ShowWhenConfigured() {
  // Shared ownership because the answer may come after the wait has run out and the routine has
  // ended; the callback still needs a flag to write to.
  auto arrived = std::make_shared<bool>(false);
  const std::string server = Kel::KelGame::ConfigurationServer();
  if (server.empty()) {
    engine::Log::Info(
        "ShowcaseCrossVideo: no configuration server (--config-url); the spot plays the videos "
        "of the configuration in force");
  } else {
    auto request = std::make_shared<Http::Request>();
    request->url = Kel::KelGame::ConfigurationUrl(server, Kel::KelConfig::Instance().version,
                                                  engine::DateTime::NowTicks());
    request->bodyLimit = Http::kConfigurationBodyLimit;
    request->timeout = Http::kConfigurationTimeout;
    request->onCompleted = [arrived](Http::Status, std::optional<std::string> text) {
      // A failed request or refused data leaves the flag false, so the spot then appears only
      // after the full wait, as it does without a server.
      if (text && Kel::KelConfig::SetData(*text)) *arrived = true;
    };
    Http::Enqueue(std::move(request));
  }
  const double until = engine::Time::RealtimeSinceStartup() + wait;
  while (!*arrived && engine::Time::RealtimeSinceStartup() < until) co_await engine::Wait::NextFrame();
  // The handle is resolved again because the object may have gone during the wait.
  if (engine::GameObject* shown = spot.Get()) shown->SetActive(true);
}

}  // namespace Brimel
