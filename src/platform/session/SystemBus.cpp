#include "platform/session/SystemBus.h"

#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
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

ManagedObjects parseManagedObjects(const QDBusArgument& argument) {
    ManagedObjects objects;
    argument.beginMap();
    while (!argument.atEnd()) {
        QDBusObjectPath path;
        argument.beginMapEntry();
        argument >> path;
        QHash<QString, QVariantMap> interfaces;
        argument.beginMap();
        while (!argument.atEnd()) {
            QString interface;
            QVariantMap properties;
            argument.beginMapEntry();
            argument >> interface >> properties;
            argument.endMapEntry();
            interfaces.insert(interface, properties);
        }
        argument.endMap();
        argument.endMapEntry();
        objects.insert(path.path(), interfaces);
    }
    argument.endMap();
    return objects;
}

std::optional<ManagedObjects> fetchManagedObjects(const QDBusConnection& bus, const QString& service,
                                                  const QString& path, int timeoutMs) {
    if (!bus.isConnected())
        return std::nullopt;
    const QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                             QStringLiteral("GetManagedObjects"));
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a{oa{sa{sv}}}"))
        return std::nullopt;
    return parseManagedObjects(reply.arguments().constFirst().value<QDBusArgument>());
}

} // namespace platform
