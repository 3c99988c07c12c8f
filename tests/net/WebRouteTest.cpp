// Which chains of addresses a transfer may visit: https anywhere, plain http only on this machine and
// only while every address before it was plain http on this machine too.
#include "platform/net/WebRoute.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::WebRoute;

namespace {

// The reason is a part of the expected refusal, not its whole text. It stays empty when every hop
// is admitted.
struct RouteCase {
  const char* name;
  std::vector<std::string> hops;
  size_t refusedHop;  // the first hop refused, or hops.size() when every one is admitted
  const char* reason;
};

// GoogleTest finds this overload by the argument's type and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const RouteCase& c, std::ostream* out) {
  *out << c.name;
}

class WebRouteTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(WebRouteTest, AdmitsEachHopByTheWaySoFar) {
  const RouteCase& c = GetParam();
  // One route serves the whole chain, because Admit judges an address by those it admitted before.
  WebRoute route;
  for (size_t i = 0; i < c.hops.size(); ++i) {
    const std::string refusal = route.Admit(c.hops[i]);
    if (i < c.refusedHop) {
      EXPECT_EQ(refusal, "") << c.hops[i];
    } else {
      EXPECT_NE(refusal.find(c.reason), std::string::npos) << c.hops[i] << ": " << refusal;
      // The chain ends at its first refusal, so later hops are not tried.
      return;
    }
  }
  // Reached only when no listed hop was due to be refused. A refusedHop beyond the end of the list
  // fails here.
  EXPECT_EQ(c.refusedHop, c.hops.size());
}

INSTANTIATE_TEST_SUITE_P(
    Routes, WebRouteTest,
    ::testing::Values(
        RouteCase{
            "LocalInTheClear", {"http://127.0.0.1:8080/a", "http://localhost/b", "http://[::1]/c"}, 3, ""},
        RouteCase{"SecureAnywhere", {"https://config.example.com/a", "https://cdn.example.net/b"}, 2, ""},
        RouteCase{"LocalThenSecure", {"http://127.0.0.1/a", "https://config.example.com/b"}, 2, ""},
        RouteCase{"FarInTheClear", {"http://192.0.2.2/config.txt"}, 0, "only for servers on this machine"},
        RouteCase{"LocalThenFarInTheClear",
                  {"http://127.0.0.1:8080/1/config.txt", "http://192.0.2.2/1/config.txt"},
                  1,
                  "only for servers on this machine"},
        RouteCase{"SecureThenLocalInTheClear",
                  {"https://config.example.com/a", "http://127.0.0.1/b"},
                  1,
                  "may not follow https"},
        RouteCase{"LocalSecureThenLocalInTheClear",
                  {"http://127.0.0.1/a", "https://127.0.0.1/b", "http://127.0.0.1/c"},
                  2,
                  "may not follow https"},
        RouteCase{
            "NotAWebAddress", {"http://127.0.0.1/a", "file:///etc/hostname"}, 1, "not an http or https"},
        RouteCase{"NoAddress", {"not an address"}, 0, "not an http or https"},
        // What is wrong, in brackets, is the parser's own words: curl's on the desktop ("Port number was
        // not a decimal number between 0 and 65535"), the page's in the browser.
        RouteCase{
            "PortOutOfRange", {"http://127.0.0.1:99999/1/config.txt"}, 0, "it is not a valid address ("},
        RouteCase{"RedirectToABrokenAddress",
                  {"http://127.0.0.1/a", "https://[::1/b"},
                  1,
                  "it is not a valid address ("}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
