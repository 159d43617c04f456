#include "app/look/AppAppearanceController.h"

#include "app/look/SharedLook.h"
#include "core/localization/FeatureStrings.h"
#include "core/localization/L10n.h"
#include "core/settings/DefaultsKey.h"
#include "platform/Platform.h"
#include "platform/settings/UserDefaults.h"

#include <QtGui/QGuiApplication>

namespace {
AppAppearanceController* g_override = nullptr;

// The desktop's appearance service, as the Platform chose it.
platform::Appearance& desktopAppearance() { return platform::Platform::shared().appearance(); }
} // namespace

AppAppearanceController::AppAppearanceController(platform::UserDefaults& defaults, platform::Appearance& desktop,
                                                 QObject* parent)
    : QObject(parent), m_defaults(defaults), m_desktop(desktop),
      m_appearance(AppAppearanceSupport::sanitized(defaults.stringValue(DefaultsKey::appearance))),
      m_liquidGlassEnabled(defaults.boolValue(DefaultsKey::liquidGlassEnabled)),
      m_notchLiquidGlassEnabled(defaults.boolValue(DefaultsKey::notchLiquidGlassEnabled)) {
    connect(this, &AppAppearanceController::appearanceChanged, this, &AppAppearanceController::choicesChanged);
    connect(&L10n::shared(), &L10n::languageChanged, this, &AppAppearanceController::choicesChanged);
    // "System" follows the desktop once the appearance has been applied.
    connect(&m_desktop, &platform::Appearance::changed, this, [this] {
        if (m_applied && m_appearance == AppAppearance::system)
            apply();
    });
}

AppAppearanceController& AppAppearanceController::shared() {
    if (g_override)
        return *g_override;
    static auto* instance = new AppAppearanceController(platform::Platform::shared().userDefaults(), desktopAppearance());
    return *instance;
}

void AppAppearanceController::setShared(AppAppearanceController* controller) { g_override = controller; }

void AppAppearanceController::setAppearance(AppAppearance appearance) {
    if (appearance == m_appearance)
        return;
    m_appearance = appearance;
    Q_EMIT appearanceChanged();
    m_defaults.setValue(DefaultsKey::appearance, AppAppearanceSupport::rawValue(appearance));
    apply();
}

void AppAppearanceController::setAppearanceRawValue(const QString& raw) {
    if (const std::optional<AppAppearance> appearance = AppAppearanceSupport::fromRaw(raw))
        setAppearance(*appearance);
}

QVariantList AppAppearanceController::choices() const {
    const AppearanceStrings& strings = FeatureStrings::appearance(L10n::shared().language());
    QVariantList list;
    for (AppAppearance option : AppAppearanceSupport::allCases) {
        list.append(QVariantMap{{QStringLiteral("option"), AppAppearanceSupport::rawValue(option)},
                                {QStringLiteral("title"), AppAppearanceSupport::title(option, strings)},
                                {QStringLiteral("selected"), option == m_appearance}});
    }
    return list;
}

void AppAppearanceController::setLiquidGlassEnabled(bool on) {
    if (on == m_liquidGlassEnabled)
        return;
    m_liquidGlassEnabled = on;
    Q_EMIT liquidGlassEnabledChanged();
    m_defaults.setValue(DefaultsKey::liquidGlassEnabled, on);
}

void AppAppearanceController::setNotchLiquidGlassEnabled(bool on) {
    if (on == m_notchLiquidGlassEnabled)
        return;
    m_notchLiquidGlassEnabled = on;
    Q_EMIT notchLiquidGlassEnabledChanged();
    m_defaults.setValue(DefaultsKey::notchLiquidGlassEnabled, on);
}

platform::ColorScheme AppAppearanceController::wantedScheme() const {
    switch (m_appearance) {
    case AppAppearance::light:
        return platform::ColorScheme::light;
    case AppAppearance::dark:
        return platform::ColorScheme::dark;
    case AppAppearance::system:
        break;
    }
    return m_desktop.colorScheme();
}

void AppAppearanceController::apply() {
    const platform::ColorScheme scheme = wantedScheme();
    m_applied = true;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setPalette(SystemColor::palette(scheme));
    if (scheme != m_scheme) {
        m_scheme = scheme;
        Q_EMIT colorSchemeChanged();
    }
}
