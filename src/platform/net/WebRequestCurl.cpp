// The transfer on libcurl: an easy handle per request, set up anew for each address it visits.
#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/app/Application.h"
#include "platform/net/WebRequest.h"
#include "platform/net/WebTransport.h"

namespace engine {

namespace {

// The answers that send the client elsewhere; other 3xx codes are final answers.
bool IsRedirect(long code) {
  return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

}  // namespace

// libcurl's callbacks, with the exact signatures it calls.
struct WebRequestCallbacks {
  static size_t OnData(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    const size_t bytes = size * count;
    // Answering with fewer bytes than given stops the transfer: an endless body never fills memory.
    if (request->text.size() + bytes > request->bodyLimit) {
      request->overLimit = true;
      return 0;
    }
    request->text.append(data, bytes);
    return bytes;
  }
  // One header line of a response, its status line first and an empty line last.
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    const size_t bytes = size * count;
    const std::string_view line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {  // a new response (after a 1xx, a redirect): counted afresh
      request->headerBytes = 0;
      request->headersDone = false;
    }
    if (line == "\r\n" || line == "\n") request->headersDone = true;
    request->headerBytes += bytes;
    if (request->headerBytes > WebRequest::kHeaderLimit) {
      request->headersOverLimit = true;
      return 0;
    }
    return bytes;
  }
  static int OnProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* request = static_cast<WebRequest*>(self);
    request->expected = total;
    request->received = now;
    return 0;
  }
};

WebRequest::~WebRequest() {
  if (transport) transport->Detach(*this);
  if (easy) curl_easy_cleanup(static_cast<CURL*>(easy));
  if (headerList) curl_slist_free_all(headerList);
}

void* WebRequest::Prepare() {
  CURL* handle = curl_easy_init();
  if (!handle) {
    Fail("Cannot create a transfer");
    return nullptr;
  }
  easy = handle;
  curl_easy_setopt(handle, CURLOPT_PRIVATE, this);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
  // Only web addresses. Redirects are not left to libcurl: its protocol list cannot tell a server on
  // this machine from one elsewhere, so Complete follows them after the route has admitted each one.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!trustedCertificates.empty()) {
    curl_blob pem{trustedCertificates.data(), trustedCertificates.size(), CURL_BLOB_COPY};
    curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &pem);
    curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
  }
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  const std::string agent = Application::ProductName() + "/" + Application::Version();
  curl_easy_setopt(handle, CURLOPT_USERAGENT, agent.c_str());
  // A declared length over the limit is refused before the body is read; OnData holds the rest to it.
  const auto declaredLimit = static_cast<curl_off_t>(
      std::min<size_t>(bodyLimit, static_cast<size_t>(std::numeric_limits<curl_off_t>::max())));
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, declaredLimit);

  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WebRequestCallbacks::OnData);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &WebRequestCallbacks::OnHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &WebRequestCallbacks::OnProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  return PrepareHop() ? handle : nullptr;
}

bool WebRequest::PrepareHop() {
  CURL* handle = static_cast<CURL*>(easy);
  long timeLeftMs = 0;
  if (!TimeLeftForHop(timeLeftMs)) return false;
  if (timeLeftMs > 0) curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeLeftMs);
  curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
  if (sendsBody) {
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
  } else {
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  }

  if (headerList) curl_slist_free_all(headerList);
  headerList = nullptr;
  for (const auto& [name, value] : headers) {
    if (leftFirstOrigin && IsCredentialHeader(name)) continue;
    if (!sendsBody && method == Method::Post && SameHeaderName(name, "Content-Type"))
      continue;  // no body now
    // "Name;" is curl's way to send a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    headerList = curl_slist_append(headerList, line.c_str());
  }
  // A POST body goes out at once rather than after a "100 Continue" round trip.
  if (sendsBody) headerList = curl_slist_append(headerList, "Expect:");
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList);
  return true;
}

bool WebRequest::Complete(int curlCode) {
  CURL* handle = static_cast<CURL*>(easy);
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &responseCode);
  if (curlCode == CURLE_OK && IsRedirect(responseCode)) {
    // Where the answer points, resolved against the current address the way libcurl would follow it.
    char* location = nullptr;
    curl_easy_getinfo(handle, CURLINFO_REDIRECT_URL, &location);
    if (location) return FollowRedirect(location);
  }
  done = true;
  if (curlCode != CURLE_OK) {
    error = TransferError(curlCode);
  } else if (responseCode >= 400) {
    error = fmt::format("HTTP error {}", responseCode);
  }
  return false;
}

std::string WebRequest::TransferError(int curlCode) const {
  const auto code = static_cast<CURLcode>(curlCode);
  if (overLimit) return fmt::format("The response body is over the limit of {} bytes", bodyLimit);
  // libcurl reports a header line longer than it keeps as "Out of memory"; so it is one, here.
  if (headersOverLimit || (code == CURLE_OUT_OF_MEMORY && !headersDone))
    return fmt::format("The response headers are over the limit of {} bytes", kHeaderLimit);
  if (code == CURLE_FILESIZE_EXCEEDED)
    return fmt::format("The response declares a body over the limit of {} bytes", bodyLimit);
  return errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
}

}  // namespace engine
