// WebRoute: the addresses one transfer visits, its first address and every redirect, each checked
// before it is contacted. https may go anywhere; plain http only to a server on this machine, and only
// while every address so far was plain http on this machine, so neither a local server nor an https
// server can send the client on in the clear.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class WebRoute {
 public:
  // Empty when the transfer may go on to `url`, which then counts as visited; otherwise why not.
  [[nodiscard]] std::string Admit(std::string_view url);

 private:
  bool localInTheClear = true;  // every address so far was plain http on this machine
};

}  // namespace engine
