#include "settings/SettingsViews.h"

#include "app/look/ViewEngine.h"
#include "core/features/FeatureRuntime.h"
#include "core/localization/L10n.h"
#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "settings/FeatureVisibilitySupport.h"
#include "settings/SettingsViewModel.h"
#include "settings/SettingsWindowNavigation.h"

#include <QtQml/QQmlComponent>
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
        {SettingsRouter::shared(), defaults, platform.clock(), FeatureRuntime::shared(), L10n::shared(), {}, {}});
    QQmlComponent component(&engine, url(QStringLiteral("SettingsView")));
    QObject* made = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(model)}});
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        qCWarning(lcApp).noquote() << "settings view not made:" << component.errorString();
        delete made;
        delete model;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    model->setParent(view);

    const auto isPageVisible = [&defaults](SettingsPage page) {
        return FeatureVisibilitySupport::isPageVisible(page, [&defaults](AppFeature f) { return isAvailable(f, defaults); });
    };
    auto* navigation = new SettingsWindowNavigation(SettingsRouter::shared(), isPageVisible, {}, view);
    QObject::connect(view, &QQuickItem::windowChanged, navigation,
                     [navigation](QQuickWindow* window) { navigation->attach(window); });
    return view;
}

} // namespace SettingsViews
