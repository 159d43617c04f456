#include "PermissionsFixture.h"
#include "core/features/FeatureRuntime.h"
#include "core/features/FeatureServices.h"
#include "permissions/PermissionsModule.h"

namespace {

// A runtime over recording services, with four features installed that follow a permission and
// one that follows none.
class PermissionsModuleTest : public PermissionsFixture {
protected:
    void SetUp() override {
        for (AppFeature feature : allAppFeatures) {
            userDefaults.setValue(availabilityKey(feature), false);
            services.bind(feature, [this, feature] { synced.append(feature); });
        }
        for (AppFeature feature : {AppFeature::notch, AppFeature::screenRecorder, AppFeature::switcher,
                                   AppFeature::keepAwake, AppFeature::dockPreview})
            userDefaults.setValue(availabilityKey(feature), true);
        make();
    }

    QList<AppFeature> takeSynced() { return std::exchange(synced, {}); }

    FeatureServices services;
    FeatureRuntime runtime{userDefaults, services};
    QList<AppFeature> synced;
};

} // namespace

TEST_F(PermissionsModuleTest, TheFeaturesFollowingAPermissionAreReSyncedOnceAfterStartAndOnEveryRealChange) {
    PermissionsModule::followPermissions(*service, runtime);
    EXPECT_TRUE(synced.isEmpty()) << "the current values arrive on the next turn";
    settle();
    // Installed members only, in each permission's order: accessibility first, then screen recording.
    EXPECT_EQ(takeSynced(), (QList{AppFeature::switcher, AppFeature::dockPreview, AppFeature::notch,
                                   AppFeature::dockPreview, AppFeature::screenRecorder}));

    // A refresh that finds nothing new syncs nothing.
    service->refresh();
    settle();
    EXPECT_TRUE(synced.isEmpty());

    probes.setAccessibilityTrusted(true);
    service->refresh();
    settle();
    EXPECT_EQ(takeSynced(), (QList{AppFeature::switcher, AppFeature::dockPreview, AppFeature::notch}));

    probes.setScreenCaptureAllowed(true);
    service->refresh();
    settle();
    EXPECT_EQ(takeSynced(), (QList{AppFeature::dockPreview, AppFeature::screenRecorder}));

    // A feature removed meanwhile is left alone.
    userDefaults.setValue(availabilityKey(AppFeature::dockPreview), false);
    probes.setScreenCaptureAllowed(false);
    service->refresh();
    settle();
    EXPECT_EQ(takeSynced(), QList{AppFeature::screenRecorder});
}
