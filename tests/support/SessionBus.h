// SessionBus: a private D-Bus session bus for one test (dbus-daemon on a socket in a temporary folder,
// with a configuration of its own, so nothing on the machine is activated or reached), and a fake
// desktop notification service on it that records what it is asked to show and to close.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct DBusConnection;
struct DBusMessage;

namespace testing_support {

class SessionBus {
 public:
  // Starts the bus; Address() is empty when dbus-daemon is missing or failed (the test then skips).
  SessionBus();
  ~SessionBus();
  SessionBus(const SessionBus&) = delete;
  SessionBus& operator=(const SessionBus&) = delete;

  const std::string& Address() const { return address; }
  const std::string& Problem() const { return problem; }

 private:
  std::string folder;
  std::string address;
  std::string problem;
  int pid = -1;
};

class FakeNotificationServer {
 public:
  struct Shown {
    uint32_t id = 0;
    std::string appName;
    uint32_t replacesId = 0;
    std::string appIcon;
    std::string summary;
    std::string body;
    int urgency = -1;  // -1 when the hint was not given
    std::string imagePath;
    int32_t expireTimeout = 0;
    int64_t receivedAt = 0;  // local DateTime ticks
  };

  // Connects to the bus and takes the desktop service's name; false from Ready() when it could not.
  explicit FakeNotificationServer(const std::string& busAddress);
  ~FakeNotificationServer();
  FakeNotificationServer(const FakeNotificationServer&) = delete;
  FakeNotificationServer& operator=(const FakeNotificationServer&) = delete;

  bool Ready() const { return connection != nullptr; }
  // Waits (at most `timeout`) until `condition` holds over the records; whether it did.
  bool WaitUntil(const std::function<bool(const std::vector<Shown>& shown,
                                          const std::vector<uint32_t>& closed)>& condition,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
  std::vector<Shown> ShownSoFar();
  std::vector<uint32_t> ClosedSoFar();

 private:
  void Run();
  void Handle(DBusMessage* message);

  DBusConnection* connection = nullptr;
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Shown> shown;
  std::vector<uint32_t> closed;
  std::atomic<bool> stopping{false};
  std::thread worker;
};

}  // namespace testing_support
