// TestCertificate: a self-signed certificate for 127.0.0.1 made at test time, for an HTTPS
// LocalHttpServer. No CA trusts it, which is what certificate-verification tests need.
#pragma once

#include <memory>

namespace httplib {
class Server;
}

namespace testing_support {

// An httplib::SSLServer serving a fresh self-signed certificate for 127.0.0.1.
std::unique_ptr<httplib::Server> MakeSelfSignedServer();

}  // namespace testing_support
