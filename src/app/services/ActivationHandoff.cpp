#include "app/services/ActivationHandoff.h"

#include <atomic>
#include <limits>

namespace ActivationHandoff {

namespace {
// Before the first hand-off: so far back that the test is false.
std::atomic<double> g_lastSelfActivation{-std::numeric_limits<double>::infinity()};
} // namespace

void yield(platform::Clock& clock, const std::function<void()>& activateTarget) {
    g_lastSelfActivation = clock.absoluteTime();
    if (activateTarget)
        activateTarget();
}

bool isHandingOff(const platform::Clock& clock) { return clock.absoluteTime() - g_lastSelfActivation < 1.0; }

} // namespace ActivationHandoff
