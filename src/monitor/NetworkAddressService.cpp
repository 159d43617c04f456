#include "monitor/NetworkAddressService.h"

#include "monitor/MetricFormat.h"

#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtDBus/QDBusVariant>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <set>
#include <sys/socket.h>

namespace {

const QString nmService = QStringLiteral("org.freedesktop.NetworkManager");
const QString nmDevice = QStringLiteral("org.freedesktop.NetworkManager.Device");

// NetworkManager's device types that have a name people know.
QString typeName(uint type) {
    switch (type) {
    case 1: return QStringLiteral("Ethernet");
    case 2: return QStringLiteral("Wi-Fi");
    default: return {};
    }
}

} // namespace

NetworkAddressService::NetworkAddressService(std::unique_ptr<QDBusConnection> bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {}

NetworkAddressService::NetworkAddressService()
    : NetworkAddressService(std::make_unique<QDBusConnection>(QDBusConnection::systemBus())) {}

NetworkAddressService::~NetworkAddressService() = default;

bool NetworkAddressService::includesLocalAddress(const QString& name, unsigned flags, int family) {
    return family == AF_INET && (flags & IFF_UP) && (flags & IFF_RUNNING) && MetricFormat::includeNetworkInterface(name);
}

QStringList NetworkAddressService::localAddresses(const QList<Entry>& entries, const QHash<QString, QString>& displayNames) {
    std::set<QString> texts;
    for (const Entry& entry : entries) {
        if (entry.address.isEmpty() || !includesLocalAddress(entry.interfaceName, entry.flags, entry.family))
            continue;
        const QString name = displayNames.value(entry.interfaceName);
        texts.insert(name.isEmpty() ? entry.address : entry.address + QStringLiteral(" (") + name + QLatin1Char(')'));
    }
    return QStringList(texts.begin(), texts.end());
}

QList<NetworkAddressService::Entry> NetworkAddressService::readEntries() {
    QList<Entry> entries;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return entries;
    for (const ifaddrs* at = list; at; at = at->ifa_next) {
        if (!at->ifa_addr || at->ifa_addr->sa_family != AF_INET)
            continue;
        char host[NI_MAXHOST];
        if (::getnameinfo(at->ifa_addr, sizeof(sockaddr_in), host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0)
            continue;
        entries.append({QString::fromUtf8(at->ifa_name), at->ifa_flags, at->ifa_addr->sa_family, QString::fromUtf8(host)});
    }
    ::freeifaddrs(list);
    return entries;
}

void NetworkAddressService::refreshLocalAddresses() {
    const QStringList addresses = localAddresses(readEntries(), m_displayNames);
    if (addresses != m_localAddresses) {
        m_localAddresses = addresses;
        Q_EMIT localAddressesChanged();
    }
    readDisplayNames();
}

void NetworkAddressService::cancel() {
    ++m_generation;
    m_reading = false;
    if (!m_localAddresses.isEmpty()) {
        m_localAddresses.clear();
        Q_EMIT localAddressesChanged();
    }
}

void NetworkAddressService::readDisplayNames() {
    if (!m_bus || !m_bus->isConnected() || m_reading)
        return;
    m_reading = true;
    const int generation = m_generation;
    const QDBusMessage call = QDBusMessage::createMethodCall(nmService, QStringLiteral("/org/freedesktop/NetworkManager"),
                                                             nmService, QStringLiteral("GetDevices"));
    auto* watcher = new QDBusPendingCallWatcher(m_bus->asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, generation](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QList<QDBusObjectPath>> reply = *w;
        if (generation != m_generation)
            return;
        if (reply.isError() || reply.value().isEmpty()) {
            m_reading = false;
            return;
        }
        auto names = std::make_shared<QHash<QString, QString>>();
        auto pending = std::make_shared<int>(int(reply.value().size()));
        for (const QDBusObjectPath& device : reply.value()) {
            QDBusMessage get = QDBusMessage::createMethodCall(nmService, device.path(),
                                                              QStringLiteral("org.freedesktop.DBus.Properties"),
                                                              QStringLiteral("GetAll"));
            get << nmDevice;
            auto* each = new QDBusPendingCallWatcher(m_bus->asyncCall(get), this);
            connect(each, &QDBusPendingCallWatcher::finished, this, [this, generation, names, pending](QDBusPendingCallWatcher* d) {
                d->deleteLater();
                const QDBusPendingReply<QVariantMap> properties = *d;
                if (!properties.isError()) {
                    const QString interface = properties.value().value(QStringLiteral("Interface")).toString();
                    const QString name = typeName(properties.value().value(QStringLiteral("DeviceType")).toUInt());
                    if (!interface.isEmpty() && !name.isEmpty())
                        names->insert(interface, name);
                }
                if (--*pending > 0 || generation != m_generation)
                    return;
                m_reading = false;
                if (*names == m_displayNames)
                    return;
                m_displayNames = *names;
                Q_EMIT displayNamesChanged();
                const QStringList addresses = localAddresses(readEntries(), m_displayNames);
                if (addresses != m_localAddresses) {
                    m_localAddresses = addresses;
                    Q_EMIT localAddressesChanged();
                }
            });
        }
    });
}
