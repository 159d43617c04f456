#pragma once

#include "platform/input/GlobalHotkeys.h"
#include "platform/input/HotkeyRegistry.h"

#include <QtCore/QSet>

namespace platform {

// Hot keys without a window system: registrations behave as on X11 (a combination held by another
// program, or by another of our registrations, is refused; a key the keyboard lacks is refused)
// and a test presses combinations.
class SimGlobalHotkeys final : public GlobalHotkeys {
    Q_OBJECT
public:
    using GlobalHotkeys::GlobalHotkeys;

    Result<Handle, Error> registerHotKey(qint64 virtualKeyCode, quint32 modifiers, HotKeyID id) override;
    void unregisterHotKey(Handle handle) override;

    // Another program takes or gives up the combination.
    void setHeldElsewhere(qint64 virtualKeyCode, quint32 modifiers, bool held);
    void setAvailable(bool available) { m_available = available; }
    // Presses the combination: announces the registration that has it, if any. True when one had it.
    bool press(qint64 virtualKeyCode, quint32 modifiers);

    int registrationCount() const { return static_cast<int>(m_registry.entries().size()); }
    // Register and unregister calls so far.
    int calls() const { return m_calls; }
    bool isRegistered(qint64 virtualKeyCode, quint32 modifiers) const;

private:
    HotkeyRegistry m_registry;
    QSet<QPair<qint64, quint32>> m_heldElsewhere;
    bool m_available = true;
    int m_calls = 0;
};

} // namespace platform
