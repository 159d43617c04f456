#pragma once

#include <QtCore/QStringList>
#include <memory>

namespace testsupport {

// The desktop's screen saver (org.freedesktop.ScreenSaver) on a private bus, served from its own
// thread. Inhibit() hands out a cookie that holds the inhibition until UnInhibit() with it or
// until the caller leaves the bus, as desktops do. Lock() and SetActive() are counted; a desktop
// locker answers both by itself.
class FakeScreenSaver {
public:
    explicit FakeScreenSaver(const QString& address = QString());
    ~FakeScreenSaver();

    bool isRunning() const;
    // "application|reason" of every Inhibit call, in order.
    QStringList inhibitCalls() const;
    // Inhibitions not yet given back.
    int activeInhibitions() const;
    // Lock() calls.
    int lockRequests() const;
    // SetActive(true) calls.
    int activations() const;

    struct State;

private:
    std::unique_ptr<State> d;
};

} // namespace testsupport
