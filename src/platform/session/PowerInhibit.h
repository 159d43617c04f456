#pragma once

#include "platform/core/Result.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <cstdint>

namespace platform {

// Power assertions: while one is held the system does not go to sleep (or the display does not
// dim) on its own. Held until released or until this object goes away.
//
// Asking never blocks: create() hands back the identifier at once and the assertion counts as
// held from then on, while the system's answer is on its way; creationFinished() brings that
// answer. An assertion the system refuses is no longer held. release() may come at any time,
// also before the answer, and then nothing of the assertion is kept once the answer arrives.
class PowerInhibit : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        PreventUserIdleSystemSleep,  // the system stays awake while the user is idle
        PreventUserIdleDisplaySleep, // the screen does not blank or lock while the user is idle
        PreventLidSwitchSleep,       // closing the lid does not put the system to sleep
        // Sleep waits (a few seconds at most) until the assertion is released, so that work due
        // before sleep can finish; it never stops the sleep.
        DelaySystemSleep,
    };
    Q_ENUM(Kind)

    using AssertionID = std::uint32_t;

    using QObject::QObject;

    // Asks for an assertion named `name`. Fails at once, with a non-zero code that says why, only
    // when it cannot even be asked for.
    virtual Result<AssertionID, int> create(Kind kind, const QString& name) = 0;
    virtual void release(AssertionID id) = 0;
    virtual bool isHeld(AssertionID id) const = 0;

    // For command-line modes, which have no interface to keep responsive: create() and wait,
    // running the event loop, for the system's answer; a refusal comes back as the failure.
    Result<AssertionID, int> createAndWait(Kind kind, const QString& name);

Q_SIGNALS:
    // The system's answer to create(): `code` 0 when the assertion is in force, otherwise why it
    // failed. Not sent for an assertion released before the answer.
    void creationFinished(AssertionID id, int code);
};

} // namespace platform
