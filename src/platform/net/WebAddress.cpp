#include "platform/net/WebAddress.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

std::string TakePart(CURLU* handle, CURLUPart part, unsigned int flags = 0) {
  char* text = nullptr;
  if (curl_url_get(handle, part, &text, flags) != CURLUE_OK || !text) return {};
  std::string value(text);
  curl_free(text);
  return value;
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::optional<WebAddress> WebAddress::Parse(std::string_view url, std::string* problem) {
  CURLU* handle = curl_url();
  if (!handle) {
    if (problem) *problem = "out of memory";
    return std::nullopt;
  }
  const std::string text(url);
  std::optional<WebAddress> result;
  if (const CURLUcode code = curl_url_set(handle, CURLUPART_URL, text.c_str(), 0); code == CURLUE_OK) {
    WebAddress address{Lower(TakePart(handle, CURLUPART_SCHEME)), Lower(TakePart(handle, CURLUPART_HOST)),
                       TakePart(handle, CURLUPART_PORT, CURLU_DEFAULT_PORT)};
    if (address.host.size() > 2 && address.host.front() == '[' && address.host.back() == ']')
      address.host = address.host.substr(1, address.host.size() - 2);
    if (!address.scheme.empty() && !address.host.empty()) {
      result = std::move(address);
    } else if (problem) {
      *problem = "it names no host";
    }
  } else if (problem) {
    *problem = curl_url_strerror(code);
  }
  curl_url_cleanup(handle);
  return result;
}

bool WebAddress::IsWebScheme(std::string_view url) {
  const std::string start = Lower(std::string(url.substr(0, 8)));
  return start.rfind("http://", 0) == 0 || start.rfind("https://", 0) == 0;
}

bool WebAddress::IsLoopback() const {
  if (host == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

}  // namespace engine
