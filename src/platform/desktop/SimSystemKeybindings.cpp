#include "platform/desktop/SimSystemKeybindings.h"

namespace platform {

std::optional<SystemKeybindings::Value> SimSystemKeybindings::value(qint32 id) const {
    if (m_unreadable.contains(id))
        return std::nullopt;
    // An id the table does not hold reads as one without a key.
    return m_values.value(id, Value{0, 0xFFFF, 0});
}

bool SimSystemKeybindings::setEnabled(qint32 id, bool on) {
    m_changes.append({id, on});
    if (m_observer)
        m_observer(id, on);
    if (!m_changeable || m_refused.contains(id))
        return false;
    m_enabled.insert(id, on);
    return true;
}

void SimSystemKeybindings::setEntry(qint32 id, Value value, bool enabled) {
    m_values.insert(id, value);
    m_enabled.insert(id, enabled);
}

void SimSystemKeybindings::setRefusesChange(qint32 id, bool refuses) {
    if (refuses)
        m_refused.insert(id);
    else
        m_refused.remove(id);
}

} // namespace platform
