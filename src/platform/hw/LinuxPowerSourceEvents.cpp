#include "platform/hw/LinuxPowerSourceEvents.h"

#include <QtDBus/QDBusObjectPath>

namespace platform {

namespace {
const QString kService = QStringLiteral("org.freedesktop.UPower");
const QString kPath = QStringLiteral("/org/freedesktop/UPower");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
} // namespace

LinuxPowerSourceEvents::LinuxPowerSourceEvents(QDBusConnection bus, QObject* parent)
    : PowerSourceEvents(parent), m_bus(std::move(bus)) {}

LinuxPowerSourceEvents::~LinuxPowerSourceEvents() { stop(); }

void LinuxPowerSourceEvents::start() {
    if (m_started || !m_bus.isConnected())
        return;
    m_started = true;
    m_bus.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                  SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    m_bus.connect(kService, kPath, kService, QStringLiteral("DeviceAdded"), this, SLOT(devicesChanged()));
    m_bus.connect(kService, kPath, kService, QStringLiteral("DeviceRemoved"), this, SLOT(devicesChanged()));
}

void LinuxPowerSourceEvents::stop() {
    if (!m_started)
        return;
    m_started = false;
    m_bus.disconnect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                     SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    m_bus.disconnect(kService, kPath, kService, QStringLiteral("DeviceAdded"), this, SLOT(devicesChanged()));
    m_bus.disconnect(kService, kPath, kService, QStringLiteral("DeviceRemoved"), this, SLOT(devicesChanged()));
}

void LinuxPowerSourceEvents::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                               const QStringList& invalidated) {
    const QString onBattery = QStringLiteral("OnBattery");
    if (interface == kService && (changed.contains(onBattery) || invalidated.contains(onBattery)))
        Q_EMIT this->changed();
}

void LinuxPowerSourceEvents::devicesChanged() { Q_EMIT changed(); }

} // namespace platform
