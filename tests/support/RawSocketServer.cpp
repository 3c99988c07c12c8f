/*
 * Sends the same bytes to each client it accepts on loopback, whatever the request says. The
 * constructor binds and listens before it starts the thread, so the port is known once it returns.
 * One thread serves clients in turn, and the destructor joins it before closing the listener it
 * polls.
 */
#include "support/RawSocketServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace testing_support {

RawSocketServer::RawSocketServer(std::string bytes) : reply(std::move(bytes)) {
  listener = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname reads back below.
  address.sin_port = 0;
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener, 8) != 0)
    std::abort();
  socklen_t length = sizeof address;
  getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  thread = std::thread([this] { Serve(); });
}

RawSocketServer::~RawSocketServer() {
  stopping = true;
  thread.join();
  close(listener);
}

std::string RawSocketServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port) + path;
}

void RawSocketServer::Serve() {
  while (!stopping) {
    pollfd waiting{listener, POLLIN, 0};
    // The short timeout makes an idle loop look at the stop flag again.
    if (poll(&waiting, 1, 20) <= 0) continue;
    const int client = accept(listener, nullptr, nullptr);
    if (client < 0) continue;
    ++connections;
    // Read the request head, then answer and hang up.
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd readable{client, POLLIN, 0};
      if (poll(&readable, 1, 2000) <= 0) break;
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    // MSG_NOSIGNAL turns a client that already hung up into an error instead of a SIGPIPE.
    send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    shutdown(client, SHUT_RDWR);
    close(client);
  }
}

}  // namespace testing_support
