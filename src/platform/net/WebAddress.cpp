/*
 * Scheme and host are brought to one spelling here, so that the plain string comparisons of
 * SameOrigin and IsLoopback work.
 */
#include "platform/net/WebAddress.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::optional<WebAddress> WebAddress::FromParts(std::string scheme, std::string host, std::string port) {
  WebAddress address{Lower(std::move(scheme)), Lower(std::move(host)), std::move(port)};
  // "[::1]" becomes "::1", the form inet_pton reads.
  if (address.host.size() > 2 && address.host.front() == '[' && address.host.back() == ']')
    address.host = address.host.substr(1, address.host.size() - 2);
  if (address.scheme.empty() || address.host.empty()) return std::nullopt;
  return address;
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
