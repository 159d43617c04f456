#pragma once

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>

class QDBusConnection;

// The machine's local IPv4 addresses for the network section, each with its interface's name as
// NetworkManager gives it ("192.168.1.20 (Wi-Fi)"), unique and sorted. The names are read over
// D-Bus in the background into a cache, so a refresh never waits; an interface without a known
// name shows its bare address. Main thread.
class NetworkAddressService : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList localAddresses READ localAddresses NOTIFY localAddressesChanged)
public:
    struct Entry {
        QString interfaceName;
        unsigned flags = 0;
        int family = 0;
        QString address; // numeric text
    };

    // `bus`: where NetworkManager answers (the system bus); none reads no names.
    explicit NetworkAddressService(std::unique_ptr<QDBusConnection> bus, QObject* parent = nullptr);
    // Over the system bus.
    NetworkAddressService();
    ~NetworkAddressService() override;

    QStringList localAddresses() const { return m_localAddresses; }
    // Reads the addresses now and publishes them when they changed; asks for the names again.
    void refreshLocalAddresses();
    void cancel();

    // IPv4, up and running, on an interface that carries the machine's own traffic.
    static bool includesLocalAddress(const QString& name, unsigned flags, int family);
    // The list of the entries that pass the filter, with the names known for their interfaces.
    static QStringList localAddresses(const QList<Entry>& entries, const QHash<QString, QString>& displayNames);
    // This machine's interface addresses (getifaddrs); empty when they cannot be read.
    static QList<Entry> readEntries();

    // The names read so far, by interface.
    const QHash<QString, QString>& displayNames() const { return m_displayNames; }

Q_SIGNALS:
    void localAddressesChanged();
    void displayNamesChanged();

private:
    void readDisplayNames();

    std::unique_ptr<QDBusConnection> m_bus;
    QStringList m_localAddresses;
    QHash<QString, QString> m_displayNames;
    bool m_reading = false;
    int m_generation = 0;
};
