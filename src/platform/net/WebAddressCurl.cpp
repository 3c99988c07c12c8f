#include <curl/curl.h>

#include "platform/net/WebAddress.h"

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

std::optional<WebAddress> WebAddress::Parse(std::string_view url) {
  CURLU* handle = curl_url();
  if (!handle) return std::nullopt;
  const std::string text(url);
  std::optional<WebAddress> result;
  if (curl_url_set(handle, CURLUPART_URL, text.c_str(), 0) == CURLUE_OK) {
    WebAddress address{Lower(TakePart(handle, CURLUPART_SCHEME)), Lower(TakePart(handle, CURLUPART_HOST)),
                       TakePart(handle, CURLUPART_PORT, CURLU_DEFAULT_PORT)};
    if (address.host.size() > 2 && address.host.front() == '[' && address.host.back() == ']')
      address.host = address.host.substr(1, address.host.size() - 2);
    if (!address.scheme.empty() && !address.host.empty()) result = std::move(address);
  }
  curl_url_cleanup(handle);
  return result;
}

}  // namespace engine
