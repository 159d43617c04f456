#include "platform/hw/UPowerDevices.h"

#include <QtCore/QDeadlineTimer>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>

namespace platform::UPowerDevices {

QList<QVariantMap> read(const QDBusConnection& bus, int timeoutMs) {
    QList<QVariantMap> devices;
    if (!bus.isConnected())
        return devices;
    const QDeadlineTimer deadline(timeoutMs);
    const QString service = QStringLiteral("org.freedesktop.UPower");
    const QDBusMessage list = bus.call(
        QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/UPower"), service,
                                       QStringLiteral("EnumerateDevices")),
        QDBus::Block, int(deadline.remainingTime()));
    if (list.type() != QDBusMessage::ReplyMessage || list.signature() != QLatin1String("ao"))
        return devices;
    QList<QDBusObjectPath> paths;
    list.arguments().constFirst().value<QDBusArgument>() >> paths;
    for (const QDBusObjectPath& path : std::as_const(paths)) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            break;
        QDBusMessage call = QDBusMessage::createMethodCall(service, path.path(), QStringLiteral("org.freedesktop.DBus.Properties"),
                                                           QStringLiteral("GetAll"));
        call << QStringLiteral("org.freedesktop.UPower.Device");
        const QDBusMessage reply = bus.call(call, QDBus::Block, int(left));
        if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a{sv}"))
            continue;
        QVariantMap properties;
        reply.arguments().constFirst().value<QDBusArgument>() >> properties;
        devices.append(properties);
    }
    return devices;
}

} // namespace platform::UPowerDevices
