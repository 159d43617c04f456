#pragma once

#include <QtCore/QString>
#include <memory>

namespace testsupport {

// A D-Bus daemon of the test's own, without service activation, so that tests running at the same
// time never meet on a bus and no real desktop service starts on it. Stopped when destroyed.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // False when no dbus-daemon could be started (tests skip then).
    bool isRunning() const;
    QString address() const;

    struct State;

private:
    std::unique_ptr<State> d;
};

} // namespace testsupport
