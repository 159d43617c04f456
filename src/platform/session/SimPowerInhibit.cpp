#include "platform/session/SimPowerInhibit.h"

#include <QtCore/QTimer>

namespace platform {

Result<PowerInhibit::AssertionID, int> SimPowerInhibit::create(Kind kind, const QString& name) {
    if (m_failureCode != 0)
        return Result<AssertionID, int>::failure(m_failureCode);
    ++m_created;
    const AssertionID id = m_next++;
    m_held.insert(id, {kind, name});
    QTimer::singleShot(0, this, [this, id, code = m_refusalCode] {
        if (!m_held.contains(id))
            return; // released before the answer
        if (code != 0)
            m_held.remove(id);
        Q_EMIT creationFinished(id, code);
    });
    return id;
}

int SimPowerInhibit::heldCount(Kind kind) const { return static_cast<int>(heldNames(kind).size()); }

QStringList SimPowerInhibit::heldNames(Kind kind) const {
    QStringList names;
    for (const auto& held : m_held)
        if (held.first == kind)
            names << held.second;
    return names;
}

} // namespace platform
