#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

namespace testing_support {

std::string LocalHttpServer::Received::Header(const std::string& name) const {
  auto found = headers.find(name);
  return found == headers.end() ? std::string() : found->second;
}

LocalHttpServer::LocalHttpServer() : LocalHttpServer(std::make_unique<httplib::Server>()) {
  secure = false;
}

LocalHttpServer::LocalHttpServer(std::unique_ptr<httplib::Server> httpServer)
    : server(std::move(httpServer)) {
  secure = dynamic_cast<httplib::SSLServer*>(server.get()) != nullptr;
  // A routed request is recorded before it is answered (Route), so a client that has its answer always
  // finds its request recorded; the logger, which runs after the answer is written, records the rest
  // (the requests no route took).
  server->set_logger([this](const httplib::Request& request, const httplib::Response&) {
    if (!RecordedByRoute()) Record(request);
    RecordedByRoute() = false;
  });
  // Connections the client keeps open must not hold up Stop for long.
  server->set_keep_alive_timeout(1);
  // Without it an answer written in two parts waits for a delayed acknowledgement (40 ms on loopback),
  // which on the harness clock would be several frames of game time.
  server->set_tcp_nodelay(true);
}

LocalHttpServer::~LocalHttpServer() {
  Stop();
}

void LocalHttpServer::Record(const httplib::Request& request) {
  Received entry;
  entry.method = request.method;
  entry.path = request.path;
  // The target still carries the query that path lacks: "/a?x=1" gives the query "x=1", and a
  // target without "?" leaves it empty.
  const size_t question = request.target.find('?');
  if (question != std::string::npos) entry.query = request.target.substr(question + 1);
  entry.body = request.body;
  entry.headers = request.headers;
  std::lock_guard lock(mutex);
  received.push_back(std::move(entry));
}

namespace {
void Fill(httplib::Response& response, const LocalHttpServer::Answer& answer) {
  response.status = answer.status;
  // An empty body is set only for status 200, so an empty 404 or 204 goes out with no content type
  // from here.
  if (!answer.body.empty() || answer.status == 200)
    response.set_content(answer.body, answer.contentType.c_str());
}

}  // namespace

// Whether the request the server thread handles now was recorded by its route; one request at a time a
// thread, from its route to the logger.
bool& LocalHttpServer::RecordedByRoute() {
  thread_local bool recorded = false;
  return recorded;
}

// httplib routes every method through its own table; tests mostly need GET and POST.
template <class Handler>
void LocalHttpServer::Route(const std::string& pattern, Handler handler) {
  const auto recorded = [this, handler](const httplib::Request& request, httplib::Response& response) {
    Record(request);
    RecordedByRoute() = true;
    handler(request, response);
  };
  server->Get(pattern, recorded);
  server->Post(pattern, recorded);
}

void LocalHttpServer::Reply(const std::string& pattern, Answer answer) {
  Route(pattern, [answer](const httplib::Request&, httplib::Response& response) { Fill(response, answer); });
}

void LocalHttpServer::Script(const std::string& pattern, std::vector<Answer> answers) {
  auto next = std::make_shared<std::atomic<size_t>>(0);
  Route(pattern, [answers, next](const httplib::Request&, httplib::Response& response) {
    const size_t index = std::min(next->fetch_add(1), answers.size() - 1);
    Fill(response, answers[index]);
  });
}

void LocalHttpServer::Hold(const std::string& pattern, Answer answer) {
  Route(pattern, [this, answer](const httplib::Request&, httplib::Response& response) {
    ++waiting;
    std::unique_lock lock(mutex);
    releasedSignal.wait(lock, [this] { return released || stopping; });
    --waiting;
    if (released) {
      Fill(response, answer);
    } else {
      response.status = 503;
    }
  });
}

void LocalHttpServer::Redirect(const std::string& pattern, const std::string& location, int status) {
  Route(pattern, [location, status](const httplib::Request&, httplib::Response& response) {
    response.set_redirect(location, status);
  });
}

void LocalHttpServer::Endless(const std::string& pattern) {
  Route(pattern, [](const httplib::Request&, httplib::Response& response) {
    response.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
      static const std::string chunk(64 * 1024, 'x');
      // False once the client has hung up, which ends the answer.
      return sink.write(chunk.data(), chunk.size());
    });
  });
}

void LocalHttpServer::Start() {
  port = server->bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    ADD_FAILURE() << "the test server cannot bind to 127.0.0.1";
    std::abort();
  }
  listenEnded = false;
  thread = std::thread([this] {
    server->listen_after_bind();
    listenEnded = true;
  });
  // Until it listens, or its listening ended at once (then it never will).
  while (!server->is_running()) {
    if (listenEnded) {
      ADD_FAILURE() << "the test server did not start";
      std::abort();
    }
    std::this_thread::yield();
  }
}

void LocalHttpServer::Stop() {
  {
    // Setting the flag under the mutex keeps a handler from missing the wake-up between testing
    // the flags and going to sleep. Held handlers must be let go before the join, which would
    // otherwise wait for them. A second call finds no joinable thread and does nothing more.
    std::lock_guard lock(mutex);
    stopping = true;
  }
  releasedSignal.notify_all();
  if (thread.joinable()) {
    server->stop();
    thread.join();
  }
}

void LocalHttpServer::Release() {
  {
    std::lock_guard lock(mutex);
    released = true;
  }
  releasedSignal.notify_all();
}

std::string LocalHttpServer::Url(std::string_view path) const {
  return (secure ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port) + std::string(path);
}

std::vector<LocalHttpServer::Received> LocalHttpServer::Requests() const {
  std::lock_guard lock(mutex);
  return received;
}

size_t LocalHttpServer::CountOf(const std::string& path) const {
  std::lock_guard lock(mutex);
  size_t count = 0;
  // Compares the exact path without its query, not a route pattern, so "/a?x=1" counts for "/a".
  for (const Received& entry : received)
    if (entry.path == path) ++count;
  return count;
}

}  // namespace testing_support
