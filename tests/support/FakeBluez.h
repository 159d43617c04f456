#pragma once

#include <memory>

class QString;

namespace testsupport {

// BlueZ (org.bluez) on a private bus with one adapter, /org/bluez/hci0, found through the
// service's object manager; its "Powered" property is read and written through the Properties
// interface. Served from its own thread.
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

    struct State;

private:
    std::unique_ptr<State> d;
};

} // namespace testsupport
