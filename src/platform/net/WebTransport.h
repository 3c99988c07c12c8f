// WebTransport: runs every WebRequest of the engine, advanced once per frame at the start of the frame
// on the main thread; no threads of its own. On the desktop one libcurl multi handle carries them
// (WebTransportCurl), in the browser the page's fetch (WebTransportFetch). Every engine makes and owns
// one (ENGINE_SYSTEM).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

class WebRequest;

class WebTransport final : public EngineSystem {
 public:
  WebTransport();
  ~WebTransport() override;
  WebTransport(const WebTransport&) = delete;
  WebTransport& operator=(const WebTransport&) = delete;

  void BeginFrame() override;

  size_t InFlight() const { return active.size(); }
  // Blocks for up to `milliseconds` until a transfer in flight has something to do. For loops on a
  // manual clock (tests, tools) that must not race ahead of the sockets; the game never blocks.
  void WaitForActivity(int milliseconds);

 private:
  friend class WebRequest;
  bool Start(WebRequest& request);
  // Puts a prepared request's handle into the transfer set.
  bool Add(WebRequest& request);
  // Takes a request out of the transfer set (finished, aborted or destroyed).
  void Detach(WebRequest& request);
  // On the way out: no longer the engine's transport, and every request in flight ends as failed.
  void EndAllInFlight();

  void* multi = nullptr;  // CURLM*
  std::vector<WebRequest*> active;
};

}  // namespace engine
