// RawSocketServer: a TCP server on 127.0.0.1 that answers every connection with fixed bytes and
// closes it, for answers no well-behaved HTTP server sends (a body cut short, a broken status line).
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace testing_support {

class RawSocketServer {
 public:
  explicit RawSocketServer(std::string reply);
  ~RawSocketServer();
  RawSocketServer(const RawSocketServer&) = delete;
  RawSocketServer& operator=(const RawSocketServer&) = delete;

  int Port() const { return port; }
  std::string Url(const std::string& path = "/") const;
  int Connections() const { return connections.load(); }

 private:
  void Serve();
  std::string reply;
  int listener = -1;
  int port = 0;
  std::atomic<bool> stopping{false};
  std::atomic<int> connections{0};
  std::thread thread;
};

}  // namespace testing_support
