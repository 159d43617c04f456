#include "platform/input/SimGlobalHotkeys.h"

#include "platform/input/KeyModifiers.h"
#include "platform/input/VirtualKeyCodes.h"

namespace platform {

Result<GlobalHotkeys::Handle, GlobalHotkeys::Error> SimGlobalHotkeys::registerHotKey(qint64 virtualKeyCode,
                                                                                    quint32 modifiers, HotKeyID id) {
    ++m_calls;
    modifiers &= KeyModifier::all;
    if (!m_available)
        return Result<Handle, Error>::failure(Error::unavailable);
    if (!VirtualKeyCodes::evdevCode(virtualKeyCode))
        return Result<Handle, Error>::failure(Error::noSuchKey);
    if (m_registry.holds(virtualKeyCode, modifiers))
        return Result<Handle, Error>::failure(Error::heldByThisApplication);
    if (m_heldElsewhere.contains({virtualKeyCode, modifiers}))
        return Result<Handle, Error>::failure(Error::heldByAnotherApplication);
    return m_registry.add({virtualKeyCode, modifiers, id});
}

void SimGlobalHotkeys::unregisterHotKey(Handle handle) {
    ++m_calls;
    m_registry.take(handle);
}

void SimGlobalHotkeys::setHeldElsewhere(qint64 virtualKeyCode, quint32 modifiers, bool held) {
    if (held)
        m_heldElsewhere.insert({virtualKeyCode, modifiers & KeyModifier::all});
    else
        m_heldElsewhere.remove({virtualKeyCode, modifiers & KeyModifier::all});
}

bool SimGlobalHotkeys::press(qint64 virtualKeyCode, quint32 modifiers) {
    const auto id = m_registry.find(virtualKeyCode, modifiers);
    if (!id)
        return false;
    Q_EMIT pressed(*id);
    return true;
}

bool SimGlobalHotkeys::isRegistered(qint64 virtualKeyCode, quint32 modifiers) const {
    return m_registry.holds(virtualKeyCode, modifiers);
}

} // namespace platform
