// WebRequest: one HTTP(S) transfer (GET or POST) run by the WebTransport on the main thread, polled
// once per frame. On the desktop (WebRequestCurl) the request follows redirects itself, so that its
// WebRoute checks every address before it is contacted, and HTTPS certificates are verified against the
// system's CA bundle; in the browser (WebRequestFetch) the page's fetch follows them and the answering
// address is checked once known. A body over the request's limit ends the transfer; a request destroyed
// or aborted while in flight is cancelled in the transport.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net/WebRoute.h"

struct curl_slist;

namespace engine {

class WebTransport;

class WebRequest {
 public:
  enum class Method { Get, Post };

  // What a request accepts unless told otherwise: a document, not a media file.
  static constexpr size_t kDefaultBodyLimit = size_t{1024} * 1024;
  // The most header bytes one response may carry, the longest line libcurl keeps (CURL_MAX_HTTP_HEADER).
  static constexpr size_t kHeaderLimit = size_t{100} * 1024;

  WebRequest(std::string url, Method method);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  [[nodiscard]] static std::unique_ptr<WebRequest> Get(std::string url);
  static std::unique_ptr<WebRequest> Post(std::string url, std::string body, std::string_view contentType);

  // Setup, before Send. A header replaces one of the same name (names compare without case); a name or
  // value holding a line break is refused, so no caller can smuggle extra header lines.
  bool SetHeader(std::string_view name, std::string_view value);
  void SetBody(std::string body, std::string_view contentType);
  // Real-time limit of the whole transfer in seconds; 0 or less means none.
  void SetTimeout(double seconds) { timeoutSeconds = seconds; }
  void SetMaxRedirects(int count) { maxRedirects = count; }
  // The largest response body accepted, in bytes. A longer body, or a declared length above it, ends
  // the transfer with an error and keeps no more than the limit in memory.
  void SetBodyLimit(size_t bytes) { bodyLimit = bytes; }
  // Verifies servers against these PEM certificates instead of the system's bundle (a private server,
  // a pinned authority).
  void SetTrustedCertificates(std::string pem) { trustedCertificates = std::move(pem); }

  // Starts the transfer on the running engine's transport. False when it could not start (no engine,
  // or an address its route refuses); the request is then done with the reason in Error().
  bool Send();
  // Cancels a transfer in flight; it is done with `reason` as its error. Does nothing once done.
  void Abort(std::string_view reason = "Request aborted");

  bool IsSent() const { return sent; }
  bool IsDone() const { return done; }
  // Download progress, 0 to 1 (0 while the size is unknown, 1 once done).
  float Progress() const;
  size_t BytesReceived() const { return text.size(); }
  // The last response's HTTP code (after the redirects followed), 0 when no response arrived.
  long ResponseCode() const { return responseCode; }
  bool IsHttpError() const { return responseCode >= 400; }
  // Empty when the transfer succeeded; otherwise what went wrong (transport errors, HTTP errors).
  const std::string& Error() const { return error; }
  const std::string& Text() const { return text; }
  const std::string& Url() const { return url; }
  Method GetMethod() const { return method; }
  std::string_view MethodName() const { return method == Method::Post ? "POST" : "GET"; }
  const std::vector<std::pair<std::string, std::string>>& Headers() const { return headers; }

 private:
  friend class WebTransport;
  friend struct WebRequestCallbacks;
  // Transport side.
  void* Prepare();  // the easy handle, configured; nullptr on failure (error set)
  // Ends the transfer of the current address. True when a redirect was admitted and the handle is set
  // up for the next address, which the transport then sends; otherwise the request is done.
  bool Complete(int curlCode);
  void Fail(std::string reason);
  // Points the handle at `address` with the current method, headers and what is left of the time limit.
  bool PrepareHop();
  // What is left of the time limit for the next hop, in milliseconds (at least 1; 0 when there is no
  // limit). False, with the request failed, when the limit has run out before the hop.
  bool TimeLeftForHop(long& milliseconds);
  bool FollowRedirect(std::string target);
  std::string TransferError(int curlCode) const;
  static bool SameHeaderName(std::string_view a, std::string_view b);
  static bool IsCredentialHeader(std::string_view name);

  std::string url;
  Method method;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  double timeoutSeconds = 0;
  int maxRedirects = 10;
  size_t bodyLimit = kDefaultBodyLimit;
  std::string trustedCertificates;

  // The hops: where the transfer goes now and whether it still carries the body.
  WebRoute route;
  std::string address;
  bool sendsBody = false;
  bool leftFirstOrigin = false;  // credentials stay with the first server
  int redirects = 0;
  std::chrono::steady_clock::time_point startedAt;

  void* easy = nullptr;  // the transport's handle: a CURL*, or in the browser the page's fetch number
  curl_slist* headerList = nullptr;
  char errorBuffer[256] = {};
  WebTransport* transport = nullptr;  // set while in flight

  bool sent = false;
  bool done = false;
  long long expected = 0;
  long long received = 0;
  long responseCode = 0;
  bool overLimit = false;
  size_t headerBytes = 0;  // of the response being received
  bool headersDone = false;
  bool headersOverLimit = false;
  std::string error;
  std::string text;
};

}  // namespace engine
