#pragma once

#include "platform/core/Result.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <cstdint>

namespace platform {

// Power assertions: while one is held the system does not go to sleep (or the display does not
// dim) on its own. Held until released or until this object goes away.
class PowerInhibit : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        PreventUserIdleSystemSleep, // the system stays awake while the user is idle
        PreventLidSwitchSleep,      // closing the lid does not put the system to sleep
    };
    Q_ENUM(Kind)

    using AssertionID = std::uint32_t;

    using QObject::QObject;

    // Creates an assertion named `name`. The error is a non-zero code that says why it failed.
    virtual Result<AssertionID, int> create(Kind kind, const QString& name) = 0;
    virtual void release(AssertionID id) = 0;
    virtual bool isHeld(AssertionID id) const = 0;
};

} // namespace platform
