#include "platform/net/WebTransport.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Services.h"
#include "platform/net/PageFetch.h"
#include "platform/net/WebRequest.h"

namespace engine {

// In the browser every transfer is one of the page's fetches, which run on the page's own event loop
// between frames; BeginFrame collects those that ended, so requests still end on the main thread at
// the start of a frame, as on the desktop.
WebTransport::WebTransport() {
  active.reserve(16);
  Services::Get().web = this;
}

WebTransport::~WebTransport() {
  EndAllInFlight();
}

bool WebTransport::Start(WebRequest& request) {
  if (!request.Prepare()) return false;
  return Add(request);
}

bool WebTransport::Add(WebRequest& request) {
  request.transport = this;
  active.push_back(&request);
  return true;
}

namespace {

// A request's transfer number, which WebRequestFetch keeps in its handle.
int TransferOf(void* handle) {
  return static_cast<int>(reinterpret_cast<intptr_t>(handle));
}

// The requests that ended this frame, gathered before any is completed.
std::vector<WebRequest*>& Finished() {
  static std::vector<WebRequest*> finished;
  return finished;
}

}  // namespace

void WebTransport::Detach(WebRequest& request) {
  if (request.transport != this) return;
  PageFetch::Forget(TransferOf(request.easy));
  request.easy = nullptr;
  request.transport = nullptr;
  active.erase(std::remove(active.begin(), active.end(), &request), active.end());
}

// A page cannot block; its fetches move on between frames anyway.
void WebTransport::WaitForActivity(int) {}

void WebTransport::BeginFrame() {
  if (active.empty()) return;
  // Gathered first: completing a request may end others (a handler that destroys them).
  std::vector<WebRequest*>& finished = Finished();
  finished.clear();
  for (WebRequest* request : active) {
    const PageFetch::State state = PageFetch::Read(TransferOf(request->easy));
    request->expected = state.expected;
    request->received = state.received;
    if (state.ended) finished.push_back(request);
  }
  for (WebRequest* request : finished) {
    if (request->transport != this) continue;
    active.erase(std::remove(active.begin(), active.end(), request), active.end());
    request->transport = nullptr;
    request->Complete(0);
  }
}

}  // namespace engine
