#include "platform/net/WebTransport.h"

namespace engine {

// What both transports share (WebTransportCurl on the desktop, WebTransportFetch in the browser):
// every engine makes one, and it is found through the running engine.
WebTransport* WebTransport::Get() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetSystem<WebTransport>() : nullptr;
}

namespace {
std::unique_ptr<EngineSystem> MakeWebTransport(Engine&) {
  return std::make_unique<WebTransport>();
}
}  // namespace
ENGINE_SYSTEM(30, MakeWebTransport);

}  // namespace engine
