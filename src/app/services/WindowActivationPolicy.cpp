#include "app/services/WindowActivationPolicy.h"

bool WindowActivationRetention::retain() { return count++ == 0; }

bool WindowActivationRetention::release() {
    if (count <= 0)
        return false;
    --count;
    return count == 0;
}

namespace WindowActivationPolicy {

namespace {
struct State {
    WindowActivationRetention retention;
    bool promoted = false;
    ActivationPolicy processPolicy = ActivationPolicy::Accessory;
    Application application;
};

State& state() {
    static State s = [] {
        State initial;
        initial.application.activationPolicy = [] { return state().processPolicy; };
        initial.application.setActivationPolicy = [](ActivationPolicy policy) {
            state().processPolicy = policy;
            return true;
        };
        return initial;
    }();
    return s;
}
} // namespace

void setApplication(Application application) { state().application = std::move(application); }

ActivationPolicy current() { return state().application.activationPolicy(); }

void retain() {
    State& s = state();
    s.retention.retain();
    if (s.promoted)
        return;
    if (s.application.activationPolicy() != ActivationPolicy::Regular)
        s.promoted = s.application.setActivationPolicy(ActivationPolicy::Regular);
}

void release() {
    State& s = state();
    if (!s.retention.release() || !s.promoted)
        return;
    if (s.application.setActivationPolicy(ActivationPolicy::Accessory))
        s.promoted = false;
}

const WindowActivationRetention& retention() { return state().retention; }

bool promoted() { return state().promoted; }

} // namespace WindowActivationPolicy
