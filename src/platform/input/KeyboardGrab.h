#pragma once

#include <QtCore/QObject>

namespace platform {

// Takes the whole keyboard for one window: while active every key press and release goes to the
// application and to nothing else (no other program, no hot key). Main thread only.
class KeyboardGrab : public QObject {
    Q_OBJECT
public:
    struct KeyEvent {
        qint64 virtualKeyCode = 0;
        quint32 modifiers = 0; // KeyModifier bits held with the key
        bool down = true;
        bool isRepeat = false; // a press the keyboard repeats while the key is held
        quint64 timestamp = 0; // milliseconds, the window system's clock
        bool capsLock = false; // Caps Lock was on
    };

    using QObject::QObject;

    // Grabs the keyboard for `window` (the window system's id; 0 for the whole screen). False when
    // the window system refused (another program holds the keyboard, the window is not shown).
    virtual bool begin(quint64 window) = 0;
    virtual void end() = 0;
    virtual bool isActive() const = 0;

Q_SIGNALS:
    // A key event of a key the application can name, taken from the stream.
    void keyEvent(const platform::KeyboardGrab::KeyEvent& event);
    // The window system ended the grab by itself (the window went away).
    void lost();
};

} // namespace platform
