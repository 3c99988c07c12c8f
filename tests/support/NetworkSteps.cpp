#include "support/NetworkSteps.h"

#include <chrono>
#include <thread>

#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/net/WebTransport.h"
#include "services/Http.h"

namespace testing_support {

namespace {
// Between frames: while transfers are in flight, wait (briefly) for their sockets as a real frame's
// sixteen milliseconds would; otherwise give the server threads a moment.
void Breathe() {
  engine::WebTransport* transport = engine::ServiceIfAny<engine::WebTransport>();
  if (transport && transport->InFlight() > 0) {
    transport->WaitForActivity(5);
  } else {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}
}  // namespace

bool StepUntil(TestApp& app, const std::function<bool()>& done, float dt, double realLimitSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realLimitSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    app.Step(1, dt);
    Breathe();
  }
  return true;
}

void StepNetworked(TestApp& app, float seconds, float dt) {
  const double end = engine::Time::RealtimeSinceStartup() + seconds - 1e-6;
  while (engine::Time::RealtimeSinceStartup() < end) {
    app.Step(1, dt);
    Breathe();
  }
}

bool SettleNetwork(TestApp& app) {
  app.Step(1, 0.0f);  // what the last step started goes out
  return StepUntil(
      app,
      [] {
        const engine::WebTransport* transport = engine::ServiceIfAny<engine::WebTransport>();
        return (!transport || transport->InFlight() == 0) && Brimel::Http::requests.empty();
      },
      0.0f);
}

bool StepSettled(TestApp& app, float seconds, float dt) {
  const double end = engine::Time::RealtimeSinceStartup() + seconds - 1e-6;
  while (engine::Time::RealtimeSinceStartup() < end) {
    app.Step(1, dt);
    if (!SettleNetwork(app)) return false;
  }
  return true;
}

}  // namespace testing_support
