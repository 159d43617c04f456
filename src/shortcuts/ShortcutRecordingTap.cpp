#include "shortcuts/ShortcutRecordingTap.h"

#include "platform/Platform.h"
#include "platform/core/MainQueue.h"
#include "platform/session/SessionActivity.h"
#include "shortcuts/GlobalShortcut.h"
#include "shortcuts/ShortcutCapture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

ShortcutRecordingTap::ShortcutRecordingTap(platform::KeyboardGrab& grab, platform::Clock& clock,
                                           platform::SessionActivity* session, QObject* parent)
    : QObject(parent), m_grab(grab), m_clock(clock), m_session(session) {
    connect(&m_grab, &platform::KeyboardGrab::keyEvent, this, &ShortcutRecordingTap::keyEvent);
    connect(&m_grab, &platform::KeyboardGrab::lost, this, &ShortcutRecordingTap::grabLost);
}

ShortcutRecordingTap::~ShortcutRecordingTap() {
    if (m_watchdog)
        m_clock.cancel(m_watchdog);
}

ShortcutRecordingTap& ShortcutRecordingTap::shared() {
    static ShortcutRecordingTap* tap = [] {
        platform::Platform& p = platform::Platform::shared();
        auto* made = new ShortcutRecordingTap(p.keyboardGrab(), p.clock(), &p.sessionActivity());
        if (auto* app = QCoreApplication::instance())
            made->moveToThread(app->thread());
        return made;
    }();
    return *tap;
}

std::optional<GlobalShortcutModifiers> ShortcutRecordingTap::modifierOfKey(qint64 keyCode) {
    using M = GlobalShortcutModifiers;
    switch (keyCode) {
    case 54: // right command
    case 55:
        return M::command;
    case 56:
    case 60:
        return M::shift;
    case 58:
    case 61:
        return M::option;
    case 59:
    case 62:
        return M::control;
    case 57: // Caps Lock
    case 63: // fn
        return M{};
    default:
        return std::nullopt;
    }
}

std::optional<GlobalShortcutModifiers> ShortcutRecordingTap::heldAfter(qint64 keyCode, GlobalShortcutModifiers held,
                                                                       bool down) {
    const auto member = modifierOfKey(keyCode);
    if (!member)
        return std::nullopt;
    return down ? held | *member : GlobalShortcutModifiers{held.rawValue & ~member->rawValue};
}

quint64 ShortcutRecordingTap::eventFlags(qint64 keyCode, GlobalShortcutModifiers modifiers, bool capsLock) {
    constexpr quint64 capsLockFlag = 0x10000;
    return GlobalShortcut(keyCode, modifiers).syntheticEventFlags() | (capsLock ? capsLockFlag : 0);
}

bool ShortcutRecordingTap::begin(Handler handler, quint64 window, FlagsHandler flagsChanged) {
    if (m_watchdog)
        m_clock.cancel(m_watchdog);
    m_watchdog = 0;
    m_drainingKeyCode.reset();
    m_heldKeyCode.reset();
    if (!m_observingSession && m_session) {
        m_observingSession = true;
        // Switched to another login session: this one's recording is over.
        connect(m_session, &platform::SessionActivity::activeChanged, this, [this](bool active) {
            if (active)
                return;
            tearDown();
            ShortcutCapture::end();
        });
    }
    if (m_grab.isActive()) {
        m_handler = std::move(handler);
        m_flagsHandler = std::move(flagsChanged);
        return true;
    }
    if (!m_grab.begin(window))
        return false;
    m_window = window;
    m_handler = std::move(handler);
    m_flagsHandler = std::move(flagsChanged);
    return true;
}

void ShortcutRecordingTap::end() {
    m_handler = nullptr;
    m_flagsHandler = nullptr;
    if (!m_grab.isActive())
        return;
    if (!m_heldKeyCode) {
        tearDown();
        return;
    }
    m_drainingKeyCode = m_heldKeyCode;
    armWatchdog();
}

void ShortcutRecordingTap::armWatchdog() {
    if (m_watchdog)
        m_clock.cancel(m_watchdog);
    m_watchdog = m_clock.schedule(drainTimeout, [this] {
        m_watchdog = 0;
        tearDown();
    });
}

void ShortcutRecordingTap::tearDown() {
    if (m_watchdog)
        m_clock.cancel(m_watchdog);
    m_watchdog = 0;
    m_drainingKeyCode.reset();
    m_heldKeyCode.reset();
    m_handler = nullptr;
    m_flagsHandler = nullptr;
    m_grab.end();
}

void ShortcutRecordingTap::keyEvent(const platform::KeyboardGrab::KeyEvent& event) {
    if (m_handler) {
        const GlobalShortcutModifiers held{static_cast<qint64>(event.modifiers)};
        if (const auto after = heldAfter(event.virtualKeyCode, held, event.down)) {
            if (!event.isRepeat && m_flagsHandler) {
                const FlagsHandler flagsChanged = m_flagsHandler; // it may end the recording
                flagsChanged(*after);
            }
            return;
        }
        if (event.down) {
            m_heldKeyCode = event.virtualKeyCode;
            if (!event.isRepeat) {
                const Handler handler = m_handler; // the handler may end the recording
                handler(event.virtualKeyCode, held, eventFlags(event.virtualKeyCode, held, event.capsLock));
            }
        } else if (m_heldKeyCode == event.virtualKeyCode) {
            m_heldKeyCode.reset();
        }
        return;
    }
    if (m_drainingKeyCode == event.virtualKeyCode) {
        if (event.down)
            armWatchdog();
        else
            tearDown();
    }
}

// The window system ended the grab (the recorder's window went away): take the keyboard again
// while the session is in front; otherwise the recording is over and the hot keys come back.
void ShortcutRecordingTap::grabLost() {
    if (!m_handler && !m_drainingKeyCode)
        return;
    const bool active = !m_session || m_session->isActive();
    if (active && m_grab.begin(m_window))
        return;
    QPointer<ShortcutRecordingTap> self(this);
    platform::MainQueue::post([self] {
        if (self)
            self->tearDown();
        ShortcutCapture::end();
    });
}
