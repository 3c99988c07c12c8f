// WebRequest: one HTTP(S) transfer (GET or POST) run by the WebTransport on the main thread, polled
// once per frame. Redirects are followed, HTTPS certificates are verified against the system's CA
// bundle, and a request destroyed or aborted while in flight is cancelled in the transport.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct curl_slist;

namespace engine {

class WebTransport;

class WebRequest {
 public:
  enum class Method { Get, Post };

  WebRequest(std::string url, Method method);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  static std::unique_ptr<WebRequest> Get(std::string url);
  static std::unique_ptr<WebRequest> Post(std::string url, std::string body, std::string_view contentType);

  // Setup, before Send. A header replaces one of the same name (names compare without case); a name or
  // value holding a line break is refused, so no caller can smuggle extra header lines.
  bool SetHeader(std::string_view name, std::string_view value);
  void SetBody(std::string body, std::string_view contentType);
  // Real-time limit of the whole transfer in seconds; 0 or less means none.
  void SetTimeout(double seconds) { timeoutSeconds = seconds; }
  void SetMaxRedirects(int count) { maxRedirects = count; }

  // Starts the transfer on the running engine's transport. False when it could not start; the request
  // is then done with the reason in Error().
  bool Send();
  // Cancels a transfer in flight; it is done with `reason` as its error. Does nothing once done.
  void Abort(std::string_view reason = "Request aborted");

  bool IsSent() const { return sent; }
  bool IsDone() const { return done; }
  // Download progress, 0 to 1 (0 while the size is unknown, 1 once done).
  float Progress() const;
  size_t BytesReceived() const { return text.size(); }
  // The final response's HTTP code after redirects, 0 when no response arrived.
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
  void Complete(int curlCode);
  void Fail(std::string reason);

  std::string url;
  Method method;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  double timeoutSeconds = 0;
  int maxRedirects = 10;

  void* easy = nullptr;  // CURL*
  curl_slist* headerList = nullptr;
  char errorBuffer[256] = {};
  WebTransport* transport = nullptr;  // set while in flight

  bool sent = false;
  bool done = false;
  long long expected = 0;
  long long received = 0;
  long responseCode = 0;
  std::string error;
  std::string text;
};

}  // namespace engine
