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

}  // namespace testing_support
