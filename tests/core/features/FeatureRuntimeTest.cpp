#include "FeatureTestSupport.h"

#include "core/features/FeatureRuntime.h"
#include "core/features/FeatureServices.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

using platform::SimUserDefaults;

namespace {

// Binds a recording operation to every feature that has services, and records the hub notices.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        featuretest::provideAreaRules();
        for (AppFeature feature : allAppFeatures) {
            if (hasServices(feature))
                services.bind(feature, [this, feature] { calls.append(rawValue(feature)); });
        }
        services.setHubChangeObserver([this] { calls.append(QStringLiteral("hub")); });
    }

    FeatureRuntime& runtime() {
        if (!m_runtime)
            m_runtime = std::make_unique<FeatureRuntime>(store, services);
        return *m_runtime;
    }

    // Every key written since the last call, and the calls made.
    QStringList takeCalls() { return std::exchange(calls, {}); }

    SimUserDefaults store;
    FeatureServices services;
    QStringList calls;

private:
    std::unique_ptr<FeatureRuntime> m_runtime;
};

TEST_F(RuntimeTest, InstallingAnInstalledFeatureChangesNothing) {
    featuretest::install(store, {AppFeature::dockClick});
    const QVariantMap before = store.persistentDomain();
    QSignalSpy revisions(&runtime(), &FeatureRuntime::revisionChanged);

    runtime().setAvailable({AppFeature::dockClick}, true, true);
    EXPECT_EQ(store.persistentDomain(), before);
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_EQ(runtime().revision(), 0);
    EXPECT_EQ(revisions.count(), 0);
}

TEST_F(RuntimeTest, InstallingTheIslandBringsItsExtensionsOnce) {
    featuretest::installOnly(store, {});
    runtime().setAvailable({AppFeature::notch}, true, true);

    QStringList expected{QStringLiteral("notch")};
    for (AppFeature extension : dynamicIslandExtensions())
        expected.append(rawValue(extension));
    // The features in order, then the change: the command bar, and the island re-syncs.
    expected += {QStringLiteral("hub"), QStringLiteral("notch")};
    EXPECT_EQ(takeCalls(), expected);
    EXPECT_EQ(runtime().revision(), 1);
    EXPECT_TRUE(store.boolValue(QStringLiteral("notchInitialExtensionsInstalled")));
    EXPECT_TRUE(store.boolValue(QStringLiteral("notchCalendarEnabled"))); // first install switched it on
    EXPECT_FALSE(store.isStored(QStringLiteral("notchLiveEqualizer")));

    // Removed and installed again, the island does not bring back the extensions removed meanwhile.
    runtime().setAvailable({AppFeature::notch, AppFeature::notchTimer}, false, false);
    runtime().setAvailable({AppFeature::notch}, true, true);
    EXPECT_TRUE(isAvailable(AppFeature::notch, store));
    EXPECT_FALSE(isAvailable(AppFeature::notchTimer, store));
    EXPECT_EQ(runtime().revision(), 3);
}

TEST_F(RuntimeTest, EachChangeCountsOnceAndFeaturesWithoutServicesOnlyWriteTheirFlag) {
    featuretest::installOnly(store, {});
    QSignalSpy revisions(&runtime(), &FeatureRuntime::revisionChanged);
    runtime().setAvailable({AppFeature::homebrew, AppFeature::scrollHorizontal, AppFeature::scrollInverter}, true, false);
    EXPECT_EQ(takeCalls(), (QStringList{QStringLiteral("scrollHorizontal"), QStringLiteral("scrollInverter"),
                                        QStringLiteral("hub")}));
    EXPECT_TRUE(isAvailable(AppFeature::homebrew, store));
    EXPECT_EQ(revisions.count(), 1);
    EXPECT_EQ(runtime().availableCount(), 3);
}

TEST_F(RuntimeTest, FanControlWithoutAFanIsNeitherInstalledNorCounted) {
    featuretest::provideFan([] { return false; });
    featuretest::installOnly(store, {});
    runtime().setAvailable({AppFeature::fanControl}, true, true);
    EXPECT_FALSE(isAvailable(AppFeature::fanControl, store));
    EXPECT_TRUE(takeCalls().isEmpty());
    EXPECT_EQ(runtime().revision(), 0);
    EXPECT_EQ(runtime().installableCount(), 72);

    runtime().replaceAvailable({AppFeature::fanControl}, {});
    EXPECT_FALSE(isAvailable(AppFeature::fanControl, store));

    // Installed nevertheless (a restored backup), it counts and can be removed.
    featuretest::install(store, {AppFeature::fanControl});
    EXPECT_EQ(runtime().installableCount(), 73);
    runtime().setAvailable({AppFeature::fanControl}, false, false);
    EXPECT_FALSE(isAvailable(AppFeature::fanControl, store));
}

TEST_F(RuntimeTest, ReplacingRunsChangedFeaturesThenEveryMember) {
    featuretest::installOnly(store, {AppFeature::shelf, AppFeature::switcher});
    runtime().replaceAvailable({AppFeature::switcher, AppFeature::keepAwake}, {QStringLiteral("switcherEnabled")});
    const QStringList recorded = takeCalls();
    // The changes in catalogue order: the shelf goes, keep awake comes.
    ASSERT_GE(recorded.size(), 3);
    EXPECT_EQ(recorded.mid(0, 2), (QStringList{QStringLiteral("shelf"), QStringLiteral("keepAwake")}));
    // Then each member once more, in any order, then the change.
    EXPECT_EQ(QSet<QString>(recorded.begin() + 2, recorded.end() - 1),
              (QSet<QString>{QStringLiteral("switcher"), QStringLiteral("keepAwake")}));
    EXPECT_EQ(recorded.size(), 5);
    EXPECT_EQ(recorded.last(), "hub");
    EXPECT_TRUE(store.boolValue(QStringLiteral("switcherEnabled")));
    EXPECT_EQ(runtime().revision(), 1);

    // The same set again changes nothing but still counts and re-syncs its members.
    runtime().replaceAvailable({AppFeature::switcher, AppFeature::keepAwake}, {});
    EXPECT_EQ(takeCalls().size(), 3);
    EXPECT_EQ(runtime().revision(), 2);

    // The empty set removes everything: each removed feature runs once.
    runtime().replaceAvailable({}, {});
    EXPECT_EQ(takeCalls(), (QStringList{QStringLiteral("switcher"), QStringLiteral("keepAwake"), QStringLiteral("hub")}));
    EXPECT_EQ(runtime().availableCount(), 0);
}

TEST_F(RuntimeTest, ApplyingTheWindowsBundleSwitchesItsSettingsOnEvenIfTheUserHadThemOff) {
    store.setValue(QStringLiteral("dockPreviewEnabled"), false);
    runtime().apply(FeaturePreset::windows);
    for (const char* key : {"switcherEnabled", "dockPreviewEnabled", "dockClickMinimize", "windowMaximizeEnabled"})
        EXPECT_TRUE(store.boolValue(QString::fromLatin1(key))) << key;
    EXPECT_EQ(runtime().availableCount(), 5);

    runtime().apply(FeaturePreset::battery);
    EXPECT_EQ(runtime().availableCount(), 3);
    EXPECT_TRUE(isAvailable(AppFeature::monitorPower, store));
}

TEST_F(RuntimeTest, LaunchAndListSyncsRunOnlyInstalledFeaturesAndCountNothing) {
    featuretest::installOnly(store, {AppFeature::monitorCPU, AppFeature::switcher, AppFeature::uninstaller});
    runtime().syncAtLaunch();
    EXPECT_EQ(takeCalls(), (QStringList{QStringLiteral("switcher"), QStringLiteral("monitorCPU")}));

    runtime().sync({AppFeature::monitorCPU, AppFeature::shelf, AppFeature::monitorCPU});
    EXPECT_EQ(takeCalls(), (QStringList{QStringLiteral("monitorCPU"), QStringLiteral("monitorCPU")}));
    EXPECT_EQ(runtime().revision(), 0);
}

TEST_F(RuntimeTest, ARestartIsOfferedOnceALoadedFeatureIsRemoved) {
    featuretest::installOnly(store, {AppFeature::shelf});
    runtime().syncAtLaunch();
    EXPECT_FALSE(runtime().needsRestartToUnload());
    runtime().setAvailable({AppFeature::shelf}, false, false);
    EXPECT_TRUE(runtime().needsRestartToUnload());
    runtime().setAvailable({AppFeature::shelf}, true, false);
    EXPECT_FALSE(runtime().needsRestartToUnload());

    // A feature installed in this process and removed again is loaded too.
    runtime().setAvailable({AppFeature::cleaner}, true, false);
    runtime().setAvailable({AppFeature::cleaner}, false, false);
    EXPECT_TRUE(runtime().needsRestartToUnload());
}

TEST_F(RuntimeTest, FirstInstallEnablingReadsWrittenKeysOnly) {
    // A registered default is no decision of the user's: the first install still switches the
    // feature's setting on.
    store.registerDefaults({{QStringLiteral("shelfEnabled"), false}});
    featuretest::installOnly(store, {});
    runtime().setAvailable({AppFeature::shelf}, true, true);
    EXPECT_TRUE(store.boolValue(QStringLiteral("shelfEnabled")));

    // A written value is: it stays as the user left it.
    store.setValue(QStringLiteral("urlCleanerEnabled"), false);
    runtime().setAvailable({AppFeature::urlCleaner}, true, true);
    EXPECT_FALSE(store.boolValue(QStringLiteral("urlCleanerEnabled")));

    // Without first-install enabling nothing is switched on.
    runtime().setAvailable({AppFeature::smoothScroll}, true, false);
    EXPECT_FALSE(store.isStored(QStringLiteral("smoothScrollEnabled")));
}

} // namespace
