// TestCertificate: a self-signed certificate for 127.0.0.1 made at test time, for an HTTPS
// LocalHttpServer. No CA trusts it, which is what certificate-verification tests need; a test that
// needs a trusted server hands the certificate to the client.
#pragma once

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace testing_support {

// An httplib::SSLServer serving a fresh self-signed certificate for 127.0.0.1. With `certificatePem`,
// the certificate is also written there, for a client told to trust it.
std::unique_ptr<httplib::Server> MakeSelfSignedServer(std::string* certificatePem = nullptr);

}  // namespace testing_support
