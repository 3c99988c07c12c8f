// In the browser the transport is the page's fetch, so addresses are read with the page's own URL
// parser: a check on them agrees with what the browser would contact.
#include <emscripten.h>

#include <cstdlib>

#include "platform/net/WebAddress.h"

namespace engine {

namespace {

// "scheme\nhost\nport" of an absolute address (the scheme's default port when it names none), or
// nothing when the page's parser refuses it. The caller frees the text.
// clang-format off
EM_JS(char*, ParseWithPage, (const char* text), {
  let url;
  try {
    url = new URL(UTF8ToString(text));
  } catch (e) {
    return 0;
  }
  const scheme = url.protocol.replace(/:$/, "");
  const defaults = {http: "80", https: "443"};
  const port = url.port || defaults[scheme] || "";
  const parts = scheme + "\n" + url.hostname + "\n" + port;
  const size = lengthBytesUTF8(parts) + 1;
  const out = _malloc(size);
  stringToUTF8(parts, out, size);
  return out;
});
// clang-format on

}  // namespace

std::optional<WebAddress> WebAddress::Parse(std::string_view url, std::string* problem) {
  const std::string text(url);
  char* parsed = ParseWithPage(text.c_str());
  if (!parsed) {
    if (problem) *problem = "the browser does not read it as an address";
    return std::nullopt;
  }
  const std::string parts(parsed);
  std::free(parsed);
  const size_t first = parts.find('\n');
  const size_t second = parts.find('\n', first + 1);
  std::optional<WebAddress> address = FromParts(
      parts.substr(0, first), parts.substr(first + 1, second - first - 1), parts.substr(second + 1));
  if (!address && problem) *problem = "it names no host";
  return address;
}

}  // namespace engine
