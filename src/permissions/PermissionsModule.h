#pragma once

#include "core/features/AppFeature.h"
#include "core/features/AppModule.h"
#include "permissions/PermissionKind.h"
#include "permissions/PermissionsPortalModel.h"

#include <QtCore/QList>
#include <memory>

class FeatureRuntime;
class PermissionGuideWindow;
class Permissions;
namespace platform {
class UserDefaults;
}

// The permissions in the application: the guide's card on screen, the island's rules for calendar
// prompts, and at start-up the subscriptions that re-sync the features following accessibility and
// screen recording.
class PermissionsModule final : public AppModule {
public:
    PermissionsModule();
    ~PermissionsModule() override;

    void attach(AppLifecycle& lifecycle) override;

    // The features re-synced when the permission changes, in this order; none for the microphone.
    static QList<AppFeature> featuresFollowing(PermissionKind kind);
    // Re-syncs through `runtime` the installed features that follow accessibility and screen
    // recording: for the current values on the next turn of the main queue, then on every change.
    static void followPermissions(Permissions& permissions, FeatureRuntime& runtime);
    // Relaunches the application so that a grant applies; a failure is logged.
    static void relaunchApp();
    // What the permissions portal reads from other features in the application, the features'
    // settings from `defaults`.
    static PermissionsPortalModel::Sources applicationSources(const platform::UserDefaults& defaults);

private:
    std::unique_ptr<PermissionGuideWindow> m_guideWindow;
};
