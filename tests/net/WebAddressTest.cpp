// Reading the scheme, host and port of addresses, and telling servers on this machine from others.
#include "platform/net/WebAddress.h"

#include <gtest/gtest.h>

using engine::WebAddress;

namespace {

// One address and the parts expected from it. When valid is false the remaining fields are
// placeholders that are not compared.
struct AddressCase {
  const char* url;
  bool valid;
  const char* scheme;
  const char* host;
  const char* port;
  bool loopback;
};

class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, ReadsSchemeHostAndPort) {
  const AddressCase& c = GetParam();
  const auto address = WebAddress::Parse(c.url);
  ASSERT_EQ(address.has_value(), c.valid) << c.url;
  // The assertion above has already matched validity, so an empty result here is the expected
  // refusal.
  if (!address) return;
  EXPECT_EQ(address->scheme, c.scheme);
  EXPECT_EQ(address->host, c.host);
  EXPECT_EQ(address->port, c.port);
  EXPECT_EQ(address->IsLoopback(), c.loopback);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddressTest,
    ::testing::Values(
        AddressCase{"http://127.0.0.1:8080/ringfall/", true, "http", "127.0.0.1", "8080", true},
        AddressCase{"HTTP://LocalHost/", true, "http", "localhost", "80", true},
        AddressCase{"http://127.9.8.7/", true, "http", "127.9.8.7", "80", true},
        AddressCase{"http://[::1]:9000/x", true, "http", "::1", "9000", true},
        AddressCase{"https://config.example.com/ringfall/", true, "https", "config.example.com", "443",
                    false},
        AddressCase{"http://128.0.0.1/", true, "http", "128.0.0.1", "80", false},
        AddressCase{"http://127.0.0.1.example.com/", true, "http", "127.0.0.1.example.com", "80", false},
        AddressCase{"http://localhost.example.com/", true, "http", "localhost.example.com", "80", false},
        AddressCase{"not an address", false, "", "", "", false}, AddressCase{"", false, "", "", "", false}));

TEST(WebAddressOrigin, OneServerIsOneSchemeHostAndPort) {
  // Dereferences without a check, so it may be given only addresses that parse.
  const auto origin = [](const char* url) { return *WebAddress::Parse(url); };
  // Path and query play no part, and the implied port 80 equals the written one.
  EXPECT_TRUE(origin("http://127.0.0.1/a").SameOrigin(origin("HTTP://127.0.0.1:80/b?c")));
  EXPECT_TRUE(origin("https://example.com/").SameOrigin(origin("https://EXAMPLE.com:443/x")));
  EXPECT_FALSE(origin("http://127.0.0.1:8080/").SameOrigin(origin("http://127.0.0.1:8081/")));
  EXPECT_FALSE(origin("http://example.com/").SameOrigin(origin("https://example.com/")));
  // Hosts are compared as written: two loopback names are still two origins.
  EXPECT_FALSE(origin("http://127.0.0.1/").SameOrigin(origin("http://localhost/")));
}

}  // namespace
