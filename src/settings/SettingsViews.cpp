#include "settings/SettingsViews.h"

#include "app/look/ViewEngine.h"
#include "core/features/FeatureRuntime.h"
#include "core/localization/L10n.h"
#include "platform/Platform.h"
#include "settings/FeatureVisibilitySupport.h"
#include "settings/SettingsViewModel.h"
#include "settings/SettingsWindowNavigation.h"

#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

// Anything that shows a settings view reaches this file, so the module's types are registered.
Q_IMPORT_QML_PLUGIN(Quorvelle_SettingsPlugin)

namespace SettingsViews {

QUrl url(const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.Settings"), name); }

QQuickItem* makeSettingsView(QQmlEngine& engine) {
    platform::Platform& platform = platform::Platform::shared();
    platform::UserDefaults& defaults = platform.userDefaults();
    auto* model = new SettingsViewModel(
        {SettingsRouter::shared(), defaults, platform.clock(), FeatureRuntime::shared(), L10n::shared(), {}, {}, {}});
    QQuickItem* view = ViewEngine::makeView(engine, url(QStringLiteral("SettingsView")), model, u"settings view");
    if (!view)
        return nullptr;

    const auto isPageVisible = [&defaults](SettingsPage page) {
        return FeatureVisibilitySupport::isPageVisible(page, [&defaults](AppFeature f) { return isAvailable(f, defaults); });
    };
    auto* navigation = new SettingsWindowNavigation(SettingsRouter::shared(), isPageVisible, {}, view);
    QObject::connect(view, &QQuickItem::windowChanged, navigation,
                     [navigation](QQuickWindow* window) { navigation->attach(window); });
    return view;
}

} // namespace SettingsViews
