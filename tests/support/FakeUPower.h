#pragma once

#include <memory>

class QString;

namespace testsupport {

// UPower (org.freedesktop.UPower) on a private bus: its OnBattery property and the
// PropertiesChanged signal that announces a change, and its devices. Served from its own thread.
class FakeUPower {
public:
    explicit FakeUPower(const QString& address);
    ~FakeUPower();

    bool isRunning() const;
    // Sets OnBattery and announces it.
    void setOnBattery(bool onBattery);
    // A device listed by EnumerateDevices at /org/freedesktop/UPower/devices/<id>, with the
    // properties of its org.freedesktop.UPower.Device interface ("Type", "Percentage", "Model" …).
    void addDevice(const QString& id, const QVariantMap& properties);

    struct State;

private:
    std::unique_ptr<State> d;
};

} // namespace testsupport
