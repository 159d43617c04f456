#pragma once

#include "core/features/AppFeature.h"
#include "core/features/AppModule.h"
#include "core/features/PermissionKind.h"
#include "permissions/PermissionsPortalModel.h"

#include <QtCore/QList>
#include <memory>

class PermissionGuideWindow;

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
    // Relaunches the application so that a grant applies; a failure is logged.
    static void relaunchApp();
    // What the permissions portal reads from other features in the application.
    static PermissionsPortalModel::Sources applicationSources();

private:
    std::unique_ptr<PermissionGuideWindow> m_guideWindow;
};
