#pragma once

#include "platform/session/PowerInhibit.h"

#include <QtCore/QMap>
#include <QtDBus/QDBusConnection>

class QDBusPendingCallWatcher;

namespace platform {

// Assertions as logind inhibitor locks: Inhibit() hands back a file descriptor that holds the
// lock until it is closed. The call goes out without blocking; the descriptor is kept from its
// answer (close-on-exec, so no child keeps the system awake) until release.
class LinuxPowerInhibit final : public PowerInhibit {
    Q_OBJECT
public:
    explicit LinuxPowerInhibit(QDBusConnection bus, QObject* parent = nullptr);
    ~LinuxPowerInhibit() override;

    // Whether logind answers on the bus.
    static bool isAvailable(const QDBusConnection& bus);

    Result<AssertionID, int> create(Kind kind, const QString& name) override;
    void release(AssertionID id) override;
    bool isHeld(AssertionID id) const override { return m_fds.contains(id); }

    // Codes of failures that are not the kernel's: no logind, or logind refused.
    static constexpr int noService = -1;
    static constexpr int refused = -2;

private:
    void answer(AssertionID id, QDBusPendingCallWatcher* reply);

    QDBusConnection m_bus;
    // The lock's descriptor of each held assertion; -1 while logind has not answered.
    QMap<AssertionID, int> m_fds;
    AssertionID m_next = 1;
};

} // namespace platform
