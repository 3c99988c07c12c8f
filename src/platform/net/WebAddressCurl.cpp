#include <curl/curl.h>

#include "platform/net/WebAddress.h"

namespace engine {

namespace {

// Copies one part out of libcurl's parsed address and frees libcurl's own text. A missing part
// comes back empty, which FromParts refuses for scheme and host.
std::string TakePart(CURLU* handle, CURLUPart part, unsigned int flags = 0) {
  char* text = nullptr;
  if (curl_url_get(handle, part, &text, flags) != CURLUE_OK || !text) return {};
  std::string value(text);
  curl_free(text);
  return value;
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
  // With no flags set, an address without a scheme is an error rather than a guess.
  if (const CURLUcode code = curl_url_set(handle, CURLUPART_URL, text.c_str(), 0); code == CURLUE_OK) {
    result = FromParts(TakePart(handle, CURLUPART_SCHEME), TakePart(handle, CURLUPART_HOST),
                       TakePart(handle, CURLUPART_PORT, CURLU_DEFAULT_PORT));
    if (!result && problem) *problem = "it names no host";
  } else if (problem) {
    *problem = curl_url_strerror(code);
  }
  curl_url_cleanup(handle);
  return result;
}

}  // namespace engine
