#include "platform/desktop/SimSystemKeybindings.h"

namespace platform {

std::optional<SystemKeybindings::Value> SimSystemKeybindings::value(qint32 id) const {
    if (m_unreadable.contains(id))
        return std::nullopt;
    // An id the table does not hold reads as one without a key.
    return m_values.value(id, Value{0, 0xFFFF, 0});
}

bool SimSystemKeybindings::setEnabled(qint32 id, bool on) {
    if (!m_changeable)
        return false;
    m_enabled.insert(id, on);
    return true;
}

void SimSystemKeybindings::setEntry(qint32 id, Value value, bool enabled) {
    m_values.insert(id, value);
    m_enabled.insert(id, enabled);
}

} // namespace platform
