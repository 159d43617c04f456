#include "platform/hw/BluezBatteries.h"

#include <QtDBus/QDBusMessage>

namespace platform::BluezBatteries {

std::optional<ManagedObjects> objects(const QDBusConnection& bus, int timeoutMs) {
    return fetchManagedObjects(bus, QStringLiteral("org.bluez"), QStringLiteral("/"), timeoutMs);
}

std::optional<QByteArray> readValue(const QDBusConnection& bus, const QString& characteristic, int timeoutMs) {
    if (!bus.isConnected() || timeoutMs <= 0)
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.bluez"), characteristic,
                                                       QStringLiteral("org.bluez.GattCharacteristic1"),
                                                       QStringLiteral("ReadValue"));
    call << QVariantMap();
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("ay"))
        return std::nullopt;
    return reply.arguments().constFirst().toByteArray();
}

} // namespace platform::BluezBatteries
