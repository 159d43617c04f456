#pragma once

#include "platform/ui/Appearance.h"

#include <QtDBus/QDBusConnection>

class QDBusVariant;

namespace platform {

// The desktop portal's appearance settings (namespace "org.freedesktop.appearance": "color-scheme"
// and "contrast"), read once without blocking and then followed through the portal's change
// signal. Without a portal the values stay light and standard contrast. Linux desktops have no
// setting for less transparency, so that one is always off.
//
// The scheme is switched through GNOME's interface settings (org.gnome.desktop.interface
// "color-scheme"), which the portal then reports; without a portal the switch shows at once.
class LinuxAppearance final : public Appearance {
    Q_OBJECT
public:
    explicit LinuxAppearance(QObject* parent = nullptr);
    explicit LinuxAppearance(const QDBusConnection& bus, QObject* parent = nullptr);

    ColorScheme colorScheme() const override { return m_scheme; }
    bool increaseContrast() const override { return m_increaseContrast; }
    bool reduceTransparency() const override { return false; }
    bool canRequestColorScheme() const override;
    bool requestColorScheme(ColorScheme scheme) override;

    // The portal's numbers: color-scheme 1 prefers dark (0 none, 2 light); contrast 1 is high.
    static ColorScheme schemeFromPortal(uint value);

private Q_SLOTS:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    void read(const QString& key);
    void apply(const QString& key, const QVariant& value);

    QDBusConnection m_bus;
    ColorScheme m_scheme = ColorScheme::light;
    bool m_increaseContrast = false;
    // The portal answered for the scheme: it reports switches itself.
    bool m_portalHasScheme = false;
};

} // namespace platform
