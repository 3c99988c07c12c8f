#include "platform/net/WebTransport.h"

namespace engine {

// Both transports (WebTransportCurl on the desktop, WebTransportFetch in the browser) are made by
// every engine.
namespace {
std::unique_ptr<EngineSystem> MakeWebTransport(Engine&) {
  return std::make_unique<WebTransport>();
}
}  // namespace
ENGINE_SYSTEM(30, MakeWebTransport);

}  // namespace engine
