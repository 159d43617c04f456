#pragma once

#include <QtCore/QStringList>
#include <memory>

namespace testsupport {

// logind's Manager (org.freedesktop.login1) on a private bus, served from its own thread so that
// code under test may call it with blocking calls. Inhibit() hands out a pipe end; the lock counts
// as held until every copy of that end is closed.
//
// It also serves one login session ("1", active and unlocked at first) with its Active and
// LockedHint properties and their PropertiesChanged signals, found through GetSessionByPID,
// GetSession and the calling user's Display, and its Lock method.
class FakeLogind {
public:
    // Serves on the bus at `address` (by default the session bus of the test run).
    explicit FakeLogind(const QString& address = QString());
    ~FakeLogind();

    bool isRunning() const;
    QString busAddress() const;

    // "what|who|why|mode" of every Inhibit call, in order.
    QStringList inhibitCalls() const;
    // Inhibitor locks whose holders have not closed them yet; of one "what" only when given.
    int heldInhibitors(const QString& what = QString()) const;
    // Answer Inhibit with an access-denied error.
    void setRefuseInhibit(bool refuse);

    // The session's object path.
    static QString sessionPath();
    // Change a property of the session and signal the change.
    void setSessionActive(bool active);
    void setSessionLocked(bool locked);
    // False: GetSessionByPID finds no session for any process (a process started outside the
    // session); the session stays the user's display session.
    void setProcessInSession(bool inSession);
    // The Manager's PrepareForSleep signal: true before the machine sleeps, false after it woke.
    void prepareForSleep(bool start);
    // Lock requests for the session (on its own path or on ".../session/auto"), answered with an
    // access-denied error while refusing.
    int lockRequests() const;
    void setRefuseLock(bool refuse);

    // The Manager's LidClosed property (false at first); announced through PropertiesChanged only
    // when asked, since logind itself does not always announce it.
    void setLidClosed(bool closed, bool announce = false);
    // The Manager's HandleLidSwitch property ("suspend" at first).
    void setHandleLidSwitch(const QString& action);
    // Suspend calls answered so far; refused ones answer with an error.
    int suspendCalls() const;
    void setRefuseSuspend(bool refuse);
    // "subsystem|name|value" of every SetBrightness call on the session, in order.
    QStringList brightnessCalls() const;

    struct State;

private:
    std::unique_ptr<State> d;
};

} // namespace testsupport
