// PageFetch: the browser build's transfers, run by the page's fetch. A transfer is a number; the page
// keeps its state until it is forgotten, and the engine reads it once a frame (WebTransportFetch).
#pragma once

#include <string>

namespace engine::PageFetch {

struct State {
  bool ended = false;
  long long received = 0;
  long long expected = 0;  // the declared length; 0 when unknown
};

// Starts a fetch of `url`: headers as "name\nvalue\n" pairs, the body sent when `withBody`. The page
// ends it itself after `timeoutMs` (none when 0) and once more than `limit` bytes of body arrive.
int Start(const std::string& method, const std::string& url, const std::string& headers,
          const std::string& body, bool withBody, int timeoutMs, double limit);
State Read(int transfer);
// After the end: the HTTP status (0 when no answer came), the address that answered (after the
// redirects the browser followed), the error ("" when none), and the body, which Take moves out.
int Status(int transfer);
std::string FinalUrl(int transfer);
std::string Error(int transfer);
std::string Take(int transfer);
// Aborts a fetch still running and drops what the page kept of it.
void Forget(int transfer);

}  // namespace engine::PageFetch
