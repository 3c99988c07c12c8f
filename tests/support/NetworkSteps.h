// Stepping the harness while real sockets work: after every frame the harness waits a few real
// milliseconds for the transfers in flight (returning early when their sockets stir), so the clock
// does not race ahead of the local server; game time still advances by exactly `dt` per frame.
#pragma once

#include <functional>

#include "support/TestApp.h"

namespace testing_support {

// Steps frames until `done` holds; false when it still does not after `realLimitSeconds` of wall time.
bool StepUntil(TestApp& app, const std::function<bool()>& done, float dt = 1.0f / 60.0f,
               double realLimitSeconds = 10);
// Steps `seconds` of the harness clock in frames of `dt`, pausing briefly after each.
void StepNetworked(TestApp& app, float seconds, float dt = 1.0f / 60.0f);
// Runs frames in which no time passes until no transfer is in flight and no download of the game is
// listed: every answer a local server gives arrives before the clock moves on, however slowly the
// server's thread is scheduled. For servers that answer every request (no held or endless routes);
// false when something is still in flight after ten seconds of wall time (a hang).
bool SettleNetwork(TestApp& app);
// StepNetworked, with the network settled after every frame.
bool StepSettled(TestApp& app, float seconds, float dt = 1.0f / 60.0f);

}  // namespace testing_support
