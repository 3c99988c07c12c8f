// Web request costs: the frame with transfers waiting on a silent server (the per-frame polling
// cost and its allocations), and one whole Http GET of 1 KB from a local server.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "FrameLoop.h"
#include "platform/core/Services.h"
#include "platform/log/Log.h"
#include "platform/net/WebTransport.h"
#include "services/Http.h"
#include "support/TestApp.h"

namespace {

// A loopback server with a 1 KB answer and a route that keeps the connection waiting.
class BenchServer {
 public:
  BenchServer() {
    // Turns off Nagle's algorithm, so a small answer is not held back waiting for an
    // acknowledgement, a delay that would count in the GET's time.
    server.set_tcp_nodelay(true);
    server.Get("/kb", [](const httplib::Request&, httplib::Response& response) {
      response.set_content(std::string(1024, 'x'), "text/plain");
    });
    server.Get("/silent", [this](const httplib::Request&, httplib::Response& response) {
      while (!releasing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      response.status = 503;
    });
    // Bound before the thread starts, so the port is settled by the time Url() reads it.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The flag goes first: a /silent handler loops until it is set, and join() would wait on that
  // handler for good.
  ~BenchServer() {
    releasing = true;
    server.stop();
    thread.join();
  }
  std::string Url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

 private:
  httplib::Server server;
  std::atomic<bool> releasing{false};
  int port = 0;
  std::thread thread;
};

void StepWithNetwork(testing_support::TestApp& app) {
  app.Step();
  engine::ServiceIfAny<engine::WebTransport>()->WaitForActivity(1);
}

void BM_FrameWithTransfersWaiting(benchmark::State& state) {
  engine::Log::SetConsole(false);
  BenchServer server;
  {
    // The inner scope ends the app, and with it the client side, while the server is still up.
    testing_support::TestApp app;
    const int waiting = static_cast<int>(state.range(0));
    for (int i = 0; i < waiting; ++i)
      Brimel::Http::DownloadText(server.Url("/silent"), [](std::optional<std::string>) {});
    for (int i = 0; i < 200; ++i) StepWithNetwork(app);  // connected and waiting for the answer
    // Frames here are plain Step() calls without the wait for activity, so the time is the frame's
    // own work.
    bench::MeasureFrames(state, app);
    state.counters["in flight"] =
        static_cast<double>(engine::ServiceIfAny<engine::WebTransport>()->InFlight());
  }
}
// The run with 0 transfers is the baseline: its time taken from that of 16, divided by 16, gives
// the cost per waiting transfer.
BENCHMARK(BM_FrameWithTransfersWaiting)->Arg(0)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

void BM_HttpGetOneKilobyte(benchmark::State& state) {
  engine::Log::SetConsole(false);
  BenchServer server;
  {
    testing_support::TestApp app;
    const std::string url = server.Url("/kb");
    size_t frames = 0;
    size_t requests = 0;
    for (auto _ : state) {
      bool done = false;
      // Captures the loop's locals by reference, which holds because the iteration cannot end
      // before the callback has set done. An empty result ends it too, and counts as a request.
      Brimel::Http::DownloadText(url, [&](std::optional<std::string> text) {
        done = true;
        benchmark::DoNotOptimize(text);
      });
      while (!done) {
        StepWithNetwork(app);
        ++frames;
      }
      ++requests;
    }
    // 12 frames over 3 requests report 4.
    state.counters["frames/request"] = static_cast<double>(frames) / static_cast<double>(requests);
  }
}
BENCHMARK(BM_HttpGetOneKilobyte)->Unit(benchmark::kMicrosecond);

}  // namespace
