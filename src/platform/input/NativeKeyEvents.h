#pragma once

#include <QtCore/QtGlobal>
#include <optional>

namespace platform {

// The window system's key events in the application's terms: those Qt hands over for the
// application's own windows and those of the keyboard grab, each with the window system's key code
// and modifier state (on X11 the state before the event).
namespace NativeKeyEvents {

struct Key {
    qint64 virtualKeyCode = 0;
    quint32 modifiers = 0; // KeyModifier bits held
    bool capsLock = false;
};

// None for a key the application cannot name, and off X11.
std::optional<Key> translate(quint32 nativeScanCode, quint32 nativeModifiers);

} // namespace NativeKeyEvents

} // namespace platform
