#pragma once

#include "platform/core/Clock.h"
#include "platform/input/KeyboardGrab.h"
#include "shortcuts/GlobalShortcutModifiers.h"

#include <QtCore/QObject>
#include <functional>
#include <optional>

namespace platform {
class SessionActivity;
}

// While a shortcut is recorded, takes the whole keyboard for the recorder's window: each key press
// goes to the recorder and to nothing else (no other program, no hot key). Modifier keys are no
// presses of their own: the recorder hears of the modifiers held after each change of them. When
// recording ends while the completing key is still down, the grab stays until that key is released
// (or a second passes without it), so its release does not reach the application underneath. Main
// thread only.
class ShortcutRecordingTap : public QObject {
    Q_OBJECT
public:
    // A key press: its key code, the modifiers held, and its event flags (the modifiers' flags,
    // Caps Lock 0x10000, and the fn and keypad flags a key of those kinds carries).
    using Handler = std::function<void(qint64 keyCode, GlobalShortcutModifiers modifiers, quint64 eventFlags)>;
    using FlagsHandler = std::function<void(GlobalShortcutModifiers held)>;
    static constexpr double drainTimeout = 1.0;

    ShortcutRecordingTap(platform::KeyboardGrab& grab, platform::Clock& clock, platform::SessionActivity* session,
                         QObject* parent = nullptr);
    ~ShortcutRecordingTap() override;

    static ShortcutRecordingTap& shared();

    // True when key presses now reach `handler`, and modifier changes `flagsChanged`; false when
    // the keyboard could not be taken (the recorder then relies on its own key events).
    bool begin(Handler handler, quint64 window = 0, FlagsHandler flagsChanged = {});
    void end();

    // For a modifier key, the modifiers held once its press or release is through (the window
    // system reports those held before the event); none for any other key.
    static std::optional<GlobalShortcutModifiers> heldAfter(qint64 keyCode, GlobalShortcutModifiers held, bool down);
    static quint64 eventFlags(qint64 keyCode, GlobalShortcutModifiers modifiers, bool capsLock);

    bool isGrabbing() const { return m_grab.isActive(); }
    bool isDraining() const { return m_drainingKeyCode.has_value(); }

private:
    // The modifier a key is (its member; the empty set for Caps Lock and fn), or none for any
    // other key.
    static std::optional<GlobalShortcutModifiers> modifierOfKey(qint64 keyCode);
    void keyEvent(const platform::KeyboardGrab::KeyEvent& event);
    void grabLost();
    void armWatchdog();
    void tearDown();

    platform::KeyboardGrab& m_grab;
    platform::Clock& m_clock;
    platform::SessionActivity* m_session;
    Handler m_handler;
    FlagsHandler m_flagsHandler;
    std::optional<qint64> m_heldKeyCode;
    std::optional<qint64> m_drainingKeyCode;
    platform::TimerId m_watchdog = 0;
    quint64 m_window = 0;
    bool m_observingSession = false;
};
