#pragma once

#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <optional>

namespace platform {

// Whether the user's login session is the one in front of the machine (not switched out by user
// switching) and whether its screen is locked. The state may be read from any thread; changes are
// signalled on the main thread, after the reads already give the new value.
class SessionActivity : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive NOTIFY activeChanged)
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY lockedChanged)
public:
    struct State {
        bool active = true; // the session is the foreground session of its seat
        bool locked = false;
        friend bool operator==(const State&, const State&) = default;
    };

    using QObject::QObject;

    // None while the session's state cannot be read (no session manager, or no session found).
    std::optional<State> state() const;
    // Every doubt counts as being on the console and unlocked.
    bool isActive() const;
    bool isLocked() const;

Q_SIGNALS:
    void activeChanged(bool active);
    void lockedChanged(bool locked);
    // Any change of state(), also between known and unknown.
    void stateChanged();
    // The machine is about to sleep. Work that must finish first holds a sleep-delay assertion
    // (PowerInhibit::Kind::DelaySystemSleep) and releases it when done.
    void willSleep();
    // The machine woke from sleep.
    void didWake();

protected:
    // Stores a new state and signals what changed; nothing when it is the same.
    void update(std::optional<State> state);

private:
    mutable QMutex m_lock;
    std::optional<State> m_state;
};

} // namespace platform
