#pragma once

#include "platform/core/SystemRoot.h"
#include "platform/hw/Backlight.h"

#include <QtDBus/QDBusConnection>

namespace platform {

// The panel under /sys/class/backlight: the device of type "firmware", else "platform", else
// "raw" (the order desktops use), read from "brightness" and "max_brightness". Writing needs no
// administrator: logind's SetBrightness sets it for the user's own session.
class LinuxBacklight final : public Backlight {
    Q_OBJECT
public:
    LinuxBacklight(SystemRoot root, QDBusConnection systemBus, QObject* parent = nullptr);

    std::optional<double> level() const override;
    void setLevel(double level, std::function<void(bool)> done) override;

    // The device's name under /sys/class/backlight, or none.
    std::optional<QString> device() const;
    // The device's own steps for a level: rounded, within 0 and `maximum`.
    static quint32 rawValue(double level, quint32 maximum);

private:
    std::optional<quint32> maximum(const QString& device) const;

    SystemRoot m_root;
    QDBusConnection m_bus;
};

} // namespace platform
