#pragma once

#include "platform/hw/PowerSourceEvents.h"

#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnection>

namespace platform {

// UPower on the system bus: its OnBattery property changes and its devices coming and going.
class LinuxPowerSourceEvents final : public PowerSourceEvents {
    Q_OBJECT
public:
    explicit LinuxPowerSourceEvents(QDBusConnection bus, QObject* parent = nullptr);
    ~LinuxPowerSourceEvents() override;

    void start() override;
    void stop() override;
    bool isStarted() const override { return m_started; }

private Q_SLOTS:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void devicesChanged();

private:
    QDBusConnection m_bus;
    bool m_started = false;
};

} // namespace platform
