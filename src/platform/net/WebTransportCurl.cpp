/*
 * Drives the engine's transfers through one libcurl multi handle. Start prepares a request and
 * adds its easy handle to the set. BeginFrame then advances the whole set without waiting, takes
 * each finished request out and completes it, adding it again when it has another hop to make. A
 * request's transport pointer and its place in `active` change together, and mark it as being in
 * the set.
 */
#include "platform/net/WebTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/core/Services.h"
#include "platform/log/Log.h"
#include "platform/net/WebRequest.h"

namespace engine {

namespace {

void InitialiseCurlOnce() {
  // libcurl's global setup is for the whole process, so further transports skip it.
  static std::once_flag once;
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::Error("WebTransport: libcurl did not start");
  });
}

}  // namespace

WebTransport::WebTransport() {
  InitialiseCurlOnce();
  multi = curl_multi_init();
  if (!multi) Log::Error("WebTransport: cannot create the transfer set");
  active.reserve(16);
  Services::Get().web = this;
}

WebTransport::~WebTransport() {
  // Each request's handle must leave the set before the set itself is cleaned up.
  EndAllInFlight();
  if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

bool WebTransport::Start(WebRequest& request) {
  if (!multi) {
    request.Fail("The transfer set is not available");
    return false;
  }
  if (!request.Prepare()) return false;
  return Add(request);
}

bool WebTransport::Add(WebRequest& request) {
  const CURLMcode code = curl_multi_add_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(request.easy));
  if (code != CURLM_OK) {
    request.Fail(curl_multi_strerror(code));
    return false;
  }
  // Set only once libcurl has accepted the handle, so Detach ignores a request whose add failed.
  request.transport = this;
  active.push_back(&request);
  return true;
}

void WebTransport::Detach(WebRequest& request) {
  // Makes a repeated Detach do nothing.
  if (request.transport != this) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi), static_cast<CURL*>(request.easy));
  request.transport = nullptr;
  active.erase(std::remove(active.begin(), active.end(), &request), active.end());
}

void WebTransport::WaitForActivity(int milliseconds) {
  if (!multi || active.empty()) return;
  int descriptors = 0;
  curl_multi_wait(static_cast<CURLM*>(multi), nullptr, 0, milliseconds, &descriptors);
}

void WebTransport::BeginFrame() {
  if (!multi || active.empty()) return;
  CURLM* handle = static_cast<CURLM*>(multi);
  int running = 0;
  const CURLMcode code = curl_multi_perform(handle, &running);
  if (code != CURLM_OK) Log::Warning("WebTransport: {}", curl_multi_strerror(code));
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(handle, &queued)) {
    // The owner comes from the easy handle's private pointer, which must hold its WebRequest.
    if (message->msg != CURLMSG_DONE) continue;
    void* owner = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
    // The message must be read before the handle leaves the set.
    const CURLcode result = message->data.result;
    auto* request = static_cast<WebRequest*>(owner);
    if (!request || request->transport != this) continue;
    Detach(*request);
    // An admitted redirect goes out on the same handle (and may reuse its connection) next frame.
    if (request->Complete(result)) Add(*request);
  }
}

}  // namespace engine
