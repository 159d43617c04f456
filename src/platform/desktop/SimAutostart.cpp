#include "platform/desktop/SimAutostart.h"

namespace platform {

Status<Autostart::Error> SimAutostart::registerApplication() {
    ++m_registerCalls;
    if (m_registerError)
        return *m_registerError;
    if (m_status != ItemStatus::RequiresApproval)
        m_status = m_afterRegistering;
    return {};
}

Status<Autostart::Error> SimAutostart::unregisterApplication() {
    ++m_unregisterCalls;
    if (m_unregisterError)
        return *m_unregisterError;
    m_status = ItemStatus::NotRegistered;
    return {};
}

} // namespace platform
