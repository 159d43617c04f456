#include "permissions/PermissionsModule.h"

#include "app/services/Notifier.h"
#include "core/features/AppLifecycle.h"
#include "core/features/FeatureRuntime.h"
#include "core/localization/AppFeatureTexts.h"
#include "island/NotchCalendarSupport.h"
#include "island/NotchSupport.h"
#include "monitor/PowerSampler.h"
#include "permissions/PermissionGuideOverlay.h"
#include "permissions/PermissionGuideWindow.h"
#include "permissions/Permissions.h"
#include "platform/Platform.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

#include <QtCore/QPointer>

namespace {

void resync(FeatureRuntime& runtime, PermissionKind kind, bool granted) {
    const QList<AppFeature> features = PermissionsModule::featuresFollowing(kind);
    qCInfo(lcApp).nospace() << "permissions: " << (kind == PermissionKind::accessibility ? "accessibility" : "screen recording")
                            << (granted ? " on" : " off") << ", " << features.size() << " features follow it";
    runtime.sync(features);
}

// Like the published states: the current value at once (on the next turn), then every change.
template <class Signal>
void follow(Permissions& permissions, FeatureRuntime& runtime, Signal signal, bool current, PermissionKind kind) {
    QPointer<FeatureRuntime> target(&runtime);
    platform::MainQueue::post([target, kind, current] {
        if (target)
            resync(*target, kind, current);
    });
    QObject::connect(&permissions, signal, &runtime,
                     [&runtime, kind](bool granted) { resync(runtime, kind, granted); }, Qt::QueuedConnection);
}

} // namespace

PermissionsModule::PermissionsModule() = default;

PermissionsModule::~PermissionsModule() {
    if (m_guideWindow)
        PermissionGuideOverlay::shared().setPresenter(nullptr);
}

QList<AppFeature> PermissionsModule::featuresFollowing(PermissionKind kind) {
    switch (kind) {
    case PermissionKind::accessibility:
        return {AppFeature::scrollInverter,     AppFeature::scrollHorizontal,   AppFeature::focusFollowsMouse,
                AppFeature::smoothScroll,       AppFeature::mouseNavigation,    AppFeature::switcher,
                AppFeature::dockPreview,        AppFeature::finderCutPaste,     AppFeature::finderRename,
                AppFeature::autoQuit,           AppFeature::dockClick,          AppFeature::middleClick,
                AppFeature::windowMaximizer,    AppFeature::keyboardDebounce,   AppFeature::windowLayout,
                AppFeature::textSnippets,       AppFeature::brightness,         AppFeature::radialMenu,
                AppFeature::mouseButtonShortcuts, AppFeature::mouseClickDebounce, AppFeature::superKey,
                AppFeature::quitWindowProtection, AppFeature::mixer,            AppFeature::musicBlock,
                AppFeature::notch};
    case PermissionKind::screenRecording:
        return {AppFeature::dockPreview, AppFeature::screenRecorder};
    case PermissionKind::microphone:
        break;
    }
    return {};
}

void PermissionsModule::relaunchApp() {
    const auto status = FeatureRuntime::shared().relaunchApp();
    if (!status)
        qCWarning(lcApp).noquote() << "relaunch failed:" << status.error().description;
}

void PermissionsModule::followPermissions(Permissions& permissions, FeatureRuntime& runtime) {
    follow(permissions, runtime, &Permissions::accessibilityChanged, permissions.accessibility(),
           PermissionKind::accessibility);
    follow(permissions, runtime, &Permissions::screenRecordingChanged, permissions.screenRecording(),
           PermissionKind::screenRecording);
}

PermissionsPortalModel::Sources PermissionsModule::applicationSources(const platform::UserDefaults& defaults) {
    PermissionsPortalModel::Sources sources;
    sources.activeFeatures = [&defaults](AppPermission permission) { return activeFeatures(permission, defaults); };
    sources.featureTitle = [](AppFeature feature) { return AppFeatureTexts::hubTitle(feature); };
    sources.symbolName = [](AppPermission permission) { return symbolName(permission); };
    sources.hasInternalBattery = [] { return PowerSampler::hasInternalBattery(); };
    sources.requestNotificationPermission = [] { Notifier::requestPermission(); };
    return sources;
}

void PermissionsModule::attach(AppLifecycle& lifecycle) {
    lifecycle.at(LaunchStep::subscribePermissionsAndLanguage, [this] {
        Permissions& permissions = Permissions::shared();
        permissions.setCalendarRules({NotchSupport::keepsPermissionSurface, NotchCalendarSupport::requestFailed});

        PermissionGuideOverlay& guide = PermissionGuideOverlay::shared();
        permissions.setGuide([&guide](PermissionKind kind) { guide.show(kind); });
        m_guideWindow = std::make_unique<PermissionGuideWindow>(nullptr, platform::Platform::shared().screens());
        guide.setPresenter(m_guideWindow.get());
        guide.setRelaunch(&PermissionsModule::relaunchApp);

        followPermissions(permissions, FeatureRuntime::shared());
    });
}
