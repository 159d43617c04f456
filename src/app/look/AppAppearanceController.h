#pragma once

#include "app/look/AppAppearance.h"
#include "platform/ui/Appearance.h"

#include <QtCore/QObject>
#include <QtCore/QVariantList>

namespace platform {
class UserDefaults;
}

// The appearance the user chose and the two glass switches, kept in the settings store. The
// chosen appearance decides the colour scheme of the whole application: forced light or dark, or
// for "system" the desktop's scheme, followed as it changes. Views read the scheme from here
// (through the Look singleton); controls and menus get it through the application palette.
class AppAppearanceController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString appearance READ appearanceRawValue WRITE setAppearanceRawValue NOTIFY appearanceChanged)
    Q_PROPERTY(bool liquidGlassEnabled READ liquidGlassEnabled WRITE setLiquidGlassEnabled NOTIFY
                   liquidGlassEnabledChanged)
    Q_PROPERTY(bool notchLiquidGlassEnabled READ notchLiquidGlassEnabled WRITE setNotchLiquidGlassEnabled NOTIFY
                   notchLiquidGlassEnabledChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY colorSchemeChanged)
    Q_PROPERTY(QVariantList choices READ choices NOTIFY choicesChanged)
public:
    // Reads the three settings; writes and applies nothing (the creator calls apply()).
    AppAppearanceController(platform::UserDefaults& defaults, platform::Appearance& desktop, QObject* parent = nullptr);

    // The application's controller, made on first use from the standard settings and the desktop's
    // appearance service. Main thread only.
    static AppAppearanceController& shared();
    // Puts a controller in place of the made one (tests); nullptr returns to it.
    static void setShared(AppAppearanceController* controller);

    AppAppearance appearance() const { return m_appearance; }
    // Stores the choice and applies it when it differs from the current one.
    void setAppearance(AppAppearance appearance);
    QString appearanceRawValue() const { return AppAppearanceSupport::rawValue(m_appearance); }
    void setAppearanceRawValue(const QString& raw);
    // The tiles of the appearance picker, in case order: {option, title, selected}.
    QVariantList choices() const;

    bool liquidGlassEnabled() const { return m_liquidGlassEnabled; }
    void setLiquidGlassEnabled(bool on);
    bool notchLiquidGlassEnabled() const { return m_notchLiquidGlassEnabled; }
    void setNotchLiquidGlassEnabled(bool on);

    // Makes the chosen appearance the application's: its colour scheme and palette.
    void apply();

    // The scheme applied last (light until the first apply()).
    platform::ColorScheme colorScheme() const { return m_scheme; }
    bool isDark() const { return m_scheme == platform::ColorScheme::dark; }
    // The desktop's look settings, for the contrast and transparency settings.
    platform::Appearance& desktop() const { return m_desktop; }

Q_SIGNALS:
    void appearanceChanged();
    void liquidGlassEnabledChanged();
    void notchLiquidGlassEnabledChanged();
    void colorSchemeChanged();
    // The choice changed, or the language of their titles.
    void choicesChanged();

private:
    platform::ColorScheme wantedScheme() const;

    platform::UserDefaults& m_defaults;
    platform::Appearance& m_desktop;
    AppAppearance m_appearance;
    bool m_liquidGlassEnabled;
    bool m_notchLiquidGlassEnabled;
    bool m_applied = false;
    platform::ColorScheme m_scheme = platform::ColorScheme::light;
};
