#pragma once

#include "platform/core/Result.h"

#include <QtCore/QObject>

namespace platform {

// System-wide hot keys: key combinations that reach the application from whichever application
// has the focus. Each registration carries the identity its owner chose (a four-character family
// signature and a number); a press is announced with that identity to every listener, and each
// family's listener takes only its own. Main thread only.
class GlobalHotkeys : public QObject {
    Q_OBJECT
public:
    struct HotKeyID {
        quint32 signature = 0;
        quint32 id = 0;
        friend bool operator==(const HotKeyID&, const HotKeyID&) = default;
    };

    enum class Error {
        noSuchKey,                 // the key code names no key of this keyboard
        heldByThisApplication,     // another of our registrations has the same combination
        heldByAnotherApplication,  // another program holds the combination
        unavailable,               // no display, or the server stopped answering
    };

    using Handle = quint64;

    using QObject::QObject;

    // Registers a virtual key code with modifiers (KeyModifier bits); the handle is never 0.
    virtual Result<Handle, Error> registerHotKey(qint64 virtualKeyCode, quint32 modifiers, HotKeyID id) = 0;
    // Unknown handles are ignored.
    virtual void unregisterHotKey(Handle handle) = 0;

    static constexpr quint32 signature(const char (&code)[5]) {
        return (quint32(quint8(code[0])) << 24) | (quint32(quint8(code[1])) << 16) | (quint32(quint8(code[2])) << 8) |
               quint32(quint8(code[3]));
    }

Q_SIGNALS:
    // A registered combination was pressed. Sent from inside the event handling: listeners defer
    // their action to a later turn of the main loop.
    void pressed(platform::GlobalHotkeys::HotKeyID id);
};

} // namespace platform
