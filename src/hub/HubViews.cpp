#include "hub/HubViews.h"

#include "app/look/ViewEngine.h"
#include "core/features/FeatureRuntime.h"
#include "core/localization/L10n.h"
#include "hub/OnboardingWizardModel.h"
#include "permissions/PermissionGuideOverlay.h"
#include "permissions/Permissions.h"
#include "permissions/PermissionsModule.h"
#include "platform/Platform.h"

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
    return ViewEngine::makeView(engine, url(QStringLiteral("OnboardingView")), model, u"onboarding view");
}

} // namespace HubViews
