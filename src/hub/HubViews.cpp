#include "hub/HubViews.h"

#include "app/look/ViewEngine.h"
#include "core/features/FeatureRuntime.h"
#include "core/features/PermissionGuideOverlay.h"
#include "core/features/Permissions.h"
#include "core/localization/L10n.h"
#include "hub/OnboardingWizardModel.h"
#include "permissions/PermissionsModule.h"
#include "platform/Platform.h"
#include "platform/core/Log.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>

// Anything that shows a hub view reaches this file, so the module's types are registered.
Q_IMPORT_QML_PLUGIN(Quorvelle_HubPlugin)

namespace HubViews {

QUrl url(const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.Hub"), name); }

QQuickItem* makeOnboardingView(QQmlEngine& engine, OnboardingMode mode, std::function<void()> onFinish) {
    platform::Platform& platform = platform::Platform::shared();
    platform::UserDefaults& defaults = platform.userDefaults();
    auto* model = new OnboardingWizardModel({defaults, FeatureRuntime::shared(), L10n::shared(), Permissions::shared(),
                                             platform.clock(), PermissionsModule::applicationSources(defaults),
                                             &PermissionGuideOverlay::setSuppressed},
                                            mode, std::move(onFinish));
    QQmlComponent component(&engine, url(QStringLiteral("OnboardingView")));
    QObject* made = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(model)}});
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        qCWarning(lcApp).noquote() << "onboarding view not made:" << component.errorString();
        delete made;
        delete model;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    model->setParent(view);
    return view;
}

} // namespace HubViews
