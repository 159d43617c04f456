#include "platform/hw/LinuxBluetoothPower.h"

#include "platform/session/SystemBus.h"

#include <QtCore/QTimer>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusVariant>
#include <map>

namespace platform {

namespace {
const QString kService = QStringLiteral("org.bluez");
const QString kAdapter = QStringLiteral("org.bluez.Adapter1");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
} // namespace

LinuxBluetoothPower::LinuxBluetoothPower(QDBusConnection bus, QObject* parent)
    : BluetoothPower(parent), m_bus(std::move(bus)) {}

std::optional<LinuxBluetoothPower::Adapter> LinuxBluetoothPower::adapterFrom(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty() ||
        !reply.arguments().constFirst().canConvert<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument objects = reply.arguments().constFirst().value<QDBusArgument>();
    if (objects.currentSignature() != QLatin1String("a{oa{sa{sv}}}"))
        return std::nullopt;
    std::map<QString, std::optional<bool>> adapters; // ordered by path: hci0 before hci1
    objects.beginMap();
    while (!objects.atEnd()) {
        objects.beginMapEntry();
        QDBusObjectPath path;
        objects >> path;
        objects.beginMap();
        while (!objects.atEnd()) {
            objects.beginMapEntry();
            QString interface;
            QVariantMap properties;
            objects >> interface >> properties;
            objects.endMapEntry();
            if (interface == kAdapter) {
                const QVariant powered = properties.value(QStringLiteral("Powered"));
                adapters[path.path()] = powered.typeId() == QMetaType::Bool ? std::optional<bool>(powered.toBool()) : std::nullopt;
            }
        }
        objects.endMap();
        objects.endMapEntry();
    }
    objects.endMap();
    if (adapters.empty())
        return std::nullopt;
    return Adapter{adapters.begin()->first, adapters.begin()->second};
}

void LinuxBluetoothPower::findAdapter(std::function<void(std::optional<Adapter>)> done) {
    if (!m_bus.isConnected()) {
        QTimer::singleShot(0, this, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/"),
                                                             QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                                                             QStringLiteral("GetManagedObjects"));
    callWithoutBlocking(m_bus, call, this, [done = std::move(done)](QDBusPendingCallWatcher* w) { done(adapterFrom(w->reply())); });
}

void LinuxBluetoothPower::readPower(std::function<void(std::optional<bool>)> done) {
    findAdapter([done = std::move(done)](std::optional<Adapter> adapter) {
        // An adapter whose state is unreadable counts as off: nothing is switched on its account.
        done(adapter ? std::optional<bool>(adapter->powered.value_or(false)) : std::nullopt);
    });
}

void LinuxBluetoothPower::setPower(bool on, std::function<void(bool)> done) {
    findAdapter([this, on, done = std::move(done)](std::optional<Adapter> adapter) mutable {
        if (!adapter) {
            done(false);
            return;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(kService, adapter->path, kProperties, QStringLiteral("Set"));
        call << kAdapter << QStringLiteral("Powered") << QVariant::fromValue(QDBusVariant(on));
        callWithoutBlocking(m_bus, call, this, [done = std::move(done)](QDBusPendingCallWatcher* w) {
            done(w->reply().type() == QDBusMessage::ReplyMessage);
        });
    });
}

} // namespace platform
