#include "platform/net/WebRoute.h"

#include <optional>

#include "platform/net/WebAddress.h"

namespace engine {

std::string WebRoute::Admit(std::string_view url) {
  std::string problem;
  const std::optional<WebAddress> address = WebAddress::Parse(url, &problem);
  // A web address that does not parse is said as such, with why, not as some other kind of address.
  if (!address && WebAddress::IsWebScheme(url)) return "it is not a valid address (" + problem + ")";
  if (!address || (address->scheme != "http" && address->scheme != "https"))
    return "it is not an http or https address";
  if (address->scheme == "https") {
    localInTheClear = false;
    return {};
  }
  // What began over TLS is not handed on in the clear.
  if (!localInTheClear) return "plain http may not follow https";
  if (!address->IsLoopback()) return "plain http is only for servers on this machine, use https";
  return {};
}

}  // namespace engine
