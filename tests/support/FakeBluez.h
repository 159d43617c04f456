#pragma once

#include <memory>

class QString;

namespace testsupport {

// BlueZ (org.bluez) on a private bus with one adapter, /org/bluez/hci0, found through the
// service's object manager; its "Powered" property is read and written through the Properties
// interface, and its devices with their batteries. Served from its own thread.
class FakeBluez {
public:
    explicit FakeBluez(const QString& address);
    ~FakeBluez();

    bool isRunning() const;
    bool isPowered() const;
    // As when the user switches the controller in the desktop's settings.
    void setPowered(bool powered);
    // How many times "Powered" was written through the bus.
    int powerWrites() const;

    // A device of the adapter (/org/bluez/hci0/dev_<address with underscores>).
    struct Device {
        QString address;
        QString name;
        bool connected = true;
        unsigned classOfDevice = 0;
        QString icon;
        // BlueZ's own battery reading (org.bluez.Battery1).
        std::optional<int> battery;
        // A Battery service offered to clients, with this Battery Level value.
        std::optional<QByteArray> gattLevel;
    };
    void addDevice(const Device& device);
    // While held, GetManagedObjects is answered only once released.
    void holdListings(bool hold);
    // How many times GetManagedObjects was asked.
    int listings() const;

    struct State;

private:
    std::unique_ptr<State> d;
};

} // namespace testsupport
