#include "platform/session/SimPowerInhibit.h"

namespace platform {

Result<PowerInhibit::AssertionID, int> SimPowerInhibit::create(Kind kind, const QString& name) {
    if (m_failureCode != 0)
        return Result<AssertionID, int>::failure(m_failureCode);
    ++m_created;
    const AssertionID id = m_next++;
    m_held.insert(id, {kind, name});
    return id;
}

} // namespace platform
