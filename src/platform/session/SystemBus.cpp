#include "platform/session/SystemBus.h"

#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>

namespace platform {

QDBusConnection systemBus() {
    const QString address = qEnvironmentVariable("QUORVELLE_SYSTEM_BUS_ADDRESS");
    if (address.isEmpty())
        return QDBusConnection::systemBus();
    return QDBusConnection::connectToBus(address, QStringLiteral("quorvelle-system-bus"));
}

void callWithoutBlocking(const QDBusConnection& bus, const QDBusMessage& call, QObject* context,
                         std::function<void(QDBusPendingCallWatcher*)> onReply, int timeoutMs) {
    // The watcher belongs to the context, so it goes (and drops the answer) with it.
    auto* watch = new QDBusPendingCallWatcher(bus.asyncCall(call, timeoutMs), context);
    QObject::connect(watch, &QDBusPendingCallWatcher::finished, context,
                     [onReply = std::move(onReply)](QDBusPendingCallWatcher* w) {
                         w->deleteLater();
                         onReply(w);
                     });
}

} // namespace platform
