#include "platform/ui/LinuxAppearance.h"

#include "platform/core/DesktopSettings.h"
#include "platform/core/Log.h"

#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusPendingReply>
#include <QtDBus/QDBusVariant>

namespace platform {

namespace {
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString contrastKey = QStringLiteral("contrast");
const DesktopSettings::Key interfaceColorScheme{"org.gnome.desktop.interface", "color-scheme"};

// The portal wraps a setting's value in one or two variants.
QVariant unwrapped(QVariant value) {
    while (value.typeId() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}
} // namespace

LinuxAppearance::LinuxAppearance(QObject* parent) : LinuxAppearance(QDBusConnection::sessionBus(), parent) {}

LinuxAppearance::LinuxAppearance(const QDBusConnection& bus, QObject* parent) : Appearance(parent), m_bus(bus) {
    if (!m_bus.isConnected())
        return;
    // The slot's argument type is looked up by name, which needs it registered.
    qRegisterMetaType<QDBusVariant>();
    if (!m_bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                       SLOT(settingChanged(QString, QString, QDBusVariant))))
        qCWarning(lcPlatform) << "appearance portal: cannot follow its changes";
    read(colorSchemeKey);
    read(contrastKey);
}

ColorScheme LinuxAppearance::schemeFromPortal(uint value) { return value == 1 ? ColorScheme::dark : ColorScheme::light; }

void LinuxAppearance::read(const QString& key) {
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    call << appearanceGroup << key;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, key](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *w;
        if (reply.isError()) {
            // No portal, or one without this setting: the defaults stand.
            qCDebug(lcPlatform) << "appearance portal:" << key << reply.error().name();
            return;
        }
        apply(key, reply.value().variant());
    });
}

void LinuxAppearance::settingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    if (group == appearanceGroup)
        apply(key, value.variant());
}

void LinuxAppearance::apply(const QString& key, const QVariant& wrapped) {
    const QVariant value = unwrapped(wrapped);
    bool ok = false;
    const uint number = value.toUInt(&ok);
    if (!ok)
        return;
    if (key == colorSchemeKey) {
        m_portalHasScheme = true;
        const ColorScheme scheme = schemeFromPortal(number);
        if (scheme == m_scheme)
            return;
        m_scheme = scheme;
    } else if (key == contrastKey) {
        const bool high = number == 1;
        if (high == m_increaseContrast)
            return;
        m_increaseContrast = high;
    } else {
        return;
    }
    Q_EMIT changed();
}

bool LinuxAppearance::canRequestColorScheme() const { return DesktopSettings::has(interfaceColorScheme); }

bool LinuxAppearance::requestColorScheme(ColorScheme scheme) {
    // GNOME's light scheme is its default one.
    const QString value = scheme == ColorScheme::dark ? QStringLiteral("prefer-dark") : QStringLiteral("default");
    if (!DesktopSettings::setString(interfaceColorScheme, value))
        return false;
    if (!m_portalHasScheme && scheme != m_scheme) {
        m_scheme = scheme;
        Q_EMIT changed();
    }
    return true;
}

} // namespace platform
