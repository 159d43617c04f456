#pragma once

#include "platform/session/PowerInhibit.h"

#include <QtCore/QMap>
#include <QtDBus/QDBusConnection>
#include <optional>

class QDBusPendingCallWatcher;

namespace platform {

// Assertions as the desktop's inhibitors, each asked for without blocking:
// - logind inhibitor locks on the system bus: Inhibit() hands back a file descriptor that holds
//   the lock until it is closed (kept close-on-exec, so no child keeps the system awake);
// - for the display, org.freedesktop.ScreenSaver.Inhibit on the session bus (a cookie);
// - the desktop portal's Inhibit where a portal runs (a request object, closed to release), which
//   is what GNOME's own idle handling listens to.
// Every one of them also ends with this process's bus connections, so a crash leaves nothing held.
// An assertion counts as in force when at least one of its parts was granted.
class LinuxPowerInhibit final : public PowerInhibit {
    Q_OBJECT
public:
    explicit LinuxPowerInhibit(QDBusConnection systemBus, QObject* parent = nullptr);
    LinuxPowerInhibit(QDBusConnection systemBus, QDBusConnection sessionBus, QObject* parent = nullptr);
    ~LinuxPowerInhibit() override;

    // Whether logind answers on the bus.
    static bool isAvailable(const QDBusConnection& bus);

    Result<AssertionID, int> create(Kind kind, const QString& name) override;
    void release(AssertionID id) override;
    bool isHeld(AssertionID id) const override { return m_held.contains(id); }

    // Codes of failures that are not the kernel's: no service answered, or the service refused.
    static constexpr int noService = -1;
    static constexpr int refused = -2;

private:
    struct Held {
        int fd = -1;                 // logind's lock
        std::optional<uint> cookie;  // the screen saver's
        QString portalRequest;       // the portal's request object
        int pending = 0;             // answers still on their way
        bool granted = false;
        int failure = noService;
    };

    void ask(AssertionID id, const QDBusConnection& bus, const QDBusMessage& call,
             std::function<void(Held&, QDBusPendingCallWatcher*)> take);
    void settle(AssertionID id, bool granted, int failure);
    static void close(const QDBusConnection& session, Held& held);

    QDBusConnection m_system;
    QDBusConnection m_session;
    QMap<AssertionID, Held> m_held;
    AssertionID m_next = 1;
};

} // namespace platform
