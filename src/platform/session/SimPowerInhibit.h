#pragma once

#include "platform/session/PowerInhibit.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>

namespace platform {

// Assertions kept in memory, answered on the next turn of the event loop like the system's. A
// test may make creation fail at once with a code, or have the answer refuse with one.
class SimPowerInhibit final : public PowerInhibit {
    Q_OBJECT
public:
    using PowerInhibit::PowerInhibit;

    Result<AssertionID, int> create(Kind kind, const QString& name) override;
    void release(AssertionID id) override { m_held.remove(id); }
    bool isHeld(AssertionID id) const override { return m_held.contains(id); }

    void setFailureCode(int code) { m_failureCode = code; }
    void setRefusalCode(int code) { m_refusalCode = code; }
    int heldCount() const { return static_cast<int>(m_held.size()); }
    int heldCount(Kind kind) const;
    // The names of the held assertions of a kind, in the order they were made.
    QStringList heldNames(Kind kind) const;
    int created() const { return m_created; }

private:
    QMap<AssertionID, QPair<Kind, QString>> m_held;
    AssertionID m_next = 1;
    int m_failureCode = 0;
    int m_refusalCode = 0;
    int m_created = 0;
};

} // namespace platform
