#pragma once

#include "platform/session/SessionActivity.h"

namespace platform {

// A session whose state a test or demo sets; it starts active and unlocked. Setting none stands
// for a session manager that cannot be reached.
class SimSessionActivity final : public SessionActivity {
    Q_OBJECT
public:
    explicit SimSessionActivity(QObject* parent = nullptr);

    void setState(std::optional<State> state) { update(state); }
    void setActive(bool active) { update(State{active, isLocked()}); }
    void setLocked(bool locked) { update(State{isActive(), locked}); }
    void sleep() { Q_EMIT willSleep(); }
    void wake() { Q_EMIT didWake(); }
};

} // namespace platform
