#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>
#include <optional>

namespace platform {

// The machine's sleep around its lid: whether the lid is closed, whether closing it puts the
// machine to sleep, what holds sleep back, and a request to sleep now.
class PowerManagement : public QObject {
    Q_OBJECT
public:
    // One lock that holds something back ("sleep", "idle", "handle-lid-switch", joined by ':'),
    // and whether it blocks or only delays.
    struct Inhibitor {
        QString what;
        QString who;
        QString why;
        QString mode; // "block" or "delay"
        quint32 uid = 0;
        quint32 pid = 0;
        friend bool operator==(const Inhibitor&, const Inhibitor&) = default;
    };

    // What decides whether a machine with a closed lid should be put to sleep. A value that could
    // not be read stays none.
    struct LidSleepState {
        std::optional<bool> lidClosed;
        std::optional<bool> sleepsOnLidClose;
        std::optional<QList<Inhibitor>> inhibitors;
        friend bool operator==(const LidSleepState&, const LidSleepState&) = default;
    };

    using QObject::QObject;

    // The lid as last read; none before the first reading and on machines without a lid switch.
    virtual std::optional<bool> lidClosed() const = 0;
    // While someone watches, lidChanged() follows the lid; otherwise the lid is not followed.
    virtual void setWatchingLid(bool watching) = 0;

    // Reads the state without blocking; `done` runs on the main thread.
    virtual void readLidSleepState(std::function<void(LidSleepState)> done) = 0;
    // The same, waiting for the answer a short while: for the quit path only.
    virtual LidSleepState readLidSleepStateNow() = 0;

    // Asks the system to sleep now; `done` gets whether the request was accepted.
    virtual void requestSleep(std::function<void(bool accepted)> done) = 0;
    virtual bool requestSleepNow() = 0;

Q_SIGNALS:
    // The lid opened or closed (while watched), or its state became known.
    void lidChanged();
};

} // namespace platform
