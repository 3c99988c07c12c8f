// WebAddress: the scheme, host and port of a web address, read with the transport's own parser so that a
// check on them agrees with what a request would contact.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct WebAddress {
  std::string scheme;  // lower case: "http", "https"
  std::string host;    // without brackets for IPv6
  std::string port;    // the scheme's default port when the address names none

  // None when the text is not an absolute address with a host; then `problem` says what is wrong
  // ("Port number was not a decimal number between 0 and 65535").
  static std::optional<WebAddress> Parse(std::string_view url, std::string* problem = nullptr);
  // Whether the text begins with "http://" or "https://" (in any case), valid or not.
  static bool IsWebScheme(std::string_view url);
  // From the parts a parser found: scheme and host in lower case, an IPv6 host without its brackets;
  // none when the scheme or the host is empty.
  static std::optional<WebAddress> FromParts(std::string scheme, std::string host, std::string port);
  // "localhost", 127.0.0.0/8 or ::1: a server on this machine.
  bool IsLoopback() const;
  // Same scheme, host and port: one server as far as credentials go.
  bool SameOrigin(const WebAddress& other) const {
    return scheme == other.scheme && host == other.host && port == other.port;
  }
};

}  // namespace engine
