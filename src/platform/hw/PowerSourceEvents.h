#pragma once

#include <QtCore/QObject>

namespace platform {

// Tells when the machine's power sources change (an adapter plugged in or out, a battery added
// or gone). What the sources are is read from /sys/class/power_supply when needed; this only
// says when to read again.
class PowerSourceEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Changes are announced only while started; a stopped watch costs nothing.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isStarted() const = 0;

Q_SIGNALS:
    void changed();
};

} // namespace platform
