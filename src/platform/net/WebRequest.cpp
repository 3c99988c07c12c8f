#include "platform/net/WebRequest.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "platform/app/Application.h"
#include "platform/net/WebTransport.h"

namespace engine {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

// libcurl's callbacks, with the exact signatures it calls.
struct WebRequestCallbacks {
  static size_t OnData(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    request->text.append(data, size * count);
    return size * count;
  }
  static int OnProgress(void* self, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* request = static_cast<WebRequest*>(self);
    request->expected = total;
    request->received = now;
    return 0;
  }
};

WebRequest::WebRequest(std::string requestUrl, Method requestMethod)
    : url(std::move(requestUrl)), method(requestMethod) {}

WebRequest::~WebRequest() {
  if (transport) transport->Detach(*this);
  if (easy) curl_easy_cleanup(static_cast<CURL*>(easy));
  if (headerList) curl_slist_free_all(headerList);
}

std::unique_ptr<WebRequest> WebRequest::Get(std::string url) {
  return std::make_unique<WebRequest>(std::move(url), Method::Get);
}

std::unique_ptr<WebRequest> WebRequest::Post(std::string url, std::string body,
                                             std::string_view contentType) {
  auto request = std::make_unique<WebRequest>(std::move(url), Method::Post);
  request->SetBody(std::move(body), contentType);
  return request;
}

bool WebRequest::SetHeader(std::string_view name, std::string_view value) {
  if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string_view::npos)
    return false;
  for (auto& [existing, existingValue] : headers) {
    if (SameName(existing, name)) {
      existingValue = value;
      return true;
    }
  }
  headers.emplace_back(name, value);
  return true;
}

void WebRequest::SetBody(std::string requestBody, std::string_view contentType) {
  body = std::move(requestBody);
  SetHeader("Content-Type", contentType);
}

float WebRequest::Progress() const {
  if (done) return 1.0f;
  if (expected <= 0) return 0.0f;
  return std::clamp(static_cast<float>(static_cast<double>(received) / static_cast<double>(expected)), 0.0f,
                    1.0f);
}

bool WebRequest::Send() {
  if (sent) return false;
  sent = true;
  WebTransport* net = WebTransport::Get();
  if (!net) {
    Fail("The engine is not running");
    return false;
  }
  return net->Start(*this);
}

void WebRequest::Abort(std::string_view reason) {
  if (done) return;
  if (transport) transport->Detach(*this);
  Fail(std::string(reason));
}

void WebRequest::Fail(std::string reason) {
  done = true;
  error = std::move(reason);
}

void* WebRequest::Prepare() {
  CURL* handle = curl_easy_init();
  if (!handle) {
    Fail("Cannot create a transfer");
    return nullptr;
  }
  easy = handle;
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_PRIVATE, this);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
  // Only web addresses, also after a redirect: a configured address can never read local files.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, static_cast<long>(maxRedirects));
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  const std::string agent = Application::ProductName() + "/" + Application::Version();
  curl_easy_setopt(handle, CURLOPT_USERAGENT, agent.c_str());
  if (timeoutSeconds > 0)
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(timeoutSeconds * 1000.0)));

  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &WebRequestCallbacks::OnData);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &WebRequestCallbacks::OnProgress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);

  if (method == Method::Post) {
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
  } else {
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  }

  for (const auto& [name, value] : headers) {
    // "Name;" is curl's way to send a header with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    headerList = curl_slist_append(headerList, line.c_str());
  }
  // A POST body goes out at once rather than after a "100 Continue" round trip.
  if (method == Method::Post) headerList = curl_slist_append(headerList, "Expect:");
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headerList);
  return handle;
}

void WebRequest::Complete(int curlCode) {
  CURL* handle = static_cast<CURL*>(easy);
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &responseCode);
  done = true;
  const auto code = static_cast<CURLcode>(curlCode);
  if (code != CURLE_OK) {
    error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
  } else if (responseCode >= 400) {
    error = fmt::format("HTTP error {}", responseCode);
  }
}

}  // namespace engine
