#include "platform/net/WebTransport.h"

#include "platform/core/Services.h"
#include "platform/net/WebRequest.h"

namespace engine {

// Both transports (WebTransportCurl on the desktop, WebTransportFetch in the browser) are made by
// every engine.
namespace {
std::unique_ptr<EngineSystem> MakeWebTransport(Engine&) {
  return std::make_unique<WebTransport>();
}
}  // namespace
ENGINE_SYSTEM(30, MakeWebTransport);

void WebTransport::EndAllInFlight() {
  if (Services::Get().web == this) Services::Get().web = nullptr;
  // Requests that outlive the engine end as failed, and no longer point here.
  while (!active.empty()) {
    WebRequest* request = active.back();
    Detach(*request);
    request->Fail("The engine stopped before the transfer ended");
  }
}

}  // namespace engine
