#pragma once

#include <QtCore/QObject>

namespace platform {

// Tells when the system runs critically short of memory, so that caches can be let go. The
// signal comes on the thread that made the source (which must run an event loop).
class MemoryPressure : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when no warning will ever come (the system does not report memory pressure).
    virtual bool isWatching() const = 0;

Q_SIGNALS:
    void critical();
};

} // namespace platform
