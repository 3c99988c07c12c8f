// LocalHttpServer: a real HTTP(S) server on 127.0.0.1 at a free port for tests of the web client and
// the boot sequence. Add routes, Start(), point requests at Url(...); every request is recorded.
// Routes can answer at once, follow a script of answers, hold the connection until released, or
// send a body that never ends.
// Declare the server before the TestApp that talks to it, so the client's connections close first.
#pragma once

#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace testing_support {

class LocalHttpServer {
 public:
  struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
  };
  struct Received {
    std::string method;
    std::string path;
    std::string query;  // what follows "?" in the target, without it
    std::string body;
    httplib::Headers headers;
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
  };

  LocalHttpServer();
  // An HTTPS server; `server` is an httplib::SSLServer with its certificate.
  explicit LocalHttpServer(std::unique_ptr<httplib::Server> server);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Routes (httplib patterns, matched against the path without the query). Add them before Start.
  void Reply(const std::string& pattern, Answer answer);
  // One answer per request in order; the last one repeats.
  void Script(const std::string& pattern, std::vector<Answer> answers);
  // Accepts the request and answers only after Release() (or with 503 when the server stops first).
  void Hold(const std::string& pattern, Answer answer);
  void Redirect(const std::string& pattern, const std::string& location, int status = 302);
  // Answers 200 with a body that never ends: chunks are sent for as long as the client reads them.
  void Endless(const std::string& pattern);
  httplib::Server& Raw() { return *server; }

  // Binds to 127.0.0.1 on a free port and listens on a thread; returns once it accepts connections.
  void Start();
  void Stop();
  // Lets every held request (now and later) answer.
  void Release();

  int Port() const { return port; }
  // "http://127.0.0.1:PORT" + path (https for an HTTPS server).
  std::string Url(std::string_view path = "/") const;

  // Every answered request, in the order answered (a held one once it is released).
  std::vector<Received> Requests() const;
  size_t CountOf(const std::string& path) const;
  // Requests that reached a held route and wait there now.
  int Waiting() const { return waiting.load(); }

 private:
  void Record(const httplib::Request& request);
  // Serves `pattern` for GET and POST, recording each request before its answer is written.
  template <class Handler>
  void Route(const std::string& pattern, Handler handler);
  static bool& RecordedByRoute();

  std::unique_ptr<httplib::Server> server;
  bool secure = false;
  std::thread thread;
  int port = 0;
  mutable std::mutex mutex;
  std::condition_variable releasedSignal;
  bool released = false;
  bool stopping = false;
  std::atomic<int> waiting{0};
  std::atomic<bool> listenEnded{false};
  std::vector<Received> received;
};

}  // namespace testing_support
