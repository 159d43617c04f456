#include "FeatureTestSupport.h"

#include "core/features/AppFeature.h"
#include "core/features/FeaturePreset.h"
#include "core/features/FeatureSettingsReaders.h"
#include "platform/settings/SimUserDefaults.h"

#include <QtCore/QSet>
#include <gtest/gtest.h>
#include <map>

using platform::SimUserDefaults;

namespace {

QSet<QString> rawSet(std::initializer_list<const char*> names) {
    QSet<QString> set;
    for (const char* name : names)
        set.insert(QString::fromLatin1(name));
    return set;
}

class Catalogue : public ::testing::Test {
protected:
    void SetUp() override { featuretest::provideAreaRules(); }
    SimUserDefaults store;
};

TEST_F(Catalogue, AggregatesOfTheTablesHold) {
    ASSERT_EQ(allAppFeatures.size(), 73u);
    EXPECT_EQ(rawValue(allAppFeatures.front()), "switcher");
    EXPECT_EQ(rawValue(allAppFeatures.back()), "fanControl");

    // Group sizes, and every group one run in catalogue order.
    const std::map<FeatureGroup, int> sizes = {
        {FeatureGroup::windowsDock, 6}, {FeatureGroup::mouseKeyboard, 13}, {FeatureGroup::clipboardFiles, 7},
        {FeatureGroup::sound, 5},       {FeatureGroup::energyDisplay, 4},  {FeatureGroup::tools, 19},
        {FeatureGroup::dynamicIsland, 11}, {FeatureGroup::monitor, 8},
    };
    int position = 0;
    for (FeatureGroup featureGroup : allFeatureGroups) {
        const QList<AppFeature> members = features(featureGroup);
        EXPECT_EQ(members.size(), sizes.at(featureGroup)) << rawValue(featureGroup).toStdString();
        for (AppFeature feature : members)
            EXPECT_EQ(static_cast<int>(feature), position++) << rawValue(feature).toStdString();
    }
    EXPECT_EQ(features(FeatureGroup::dynamicIsland).front(), AppFeature::notch);
    EXPECT_EQ(dynamicIslandExtensions().size(), 10);
    EXPECT_FALSE(dynamicIslandExtensions().contains(AppFeature::notch));
    EXPECT_EQ(initialInstallGroup(AppFeature::notch).size(), 11);
    EXPECT_EQ(initialInstallGroup(AppFeature::shelf), QList<AppFeature>{AppFeature::shelf});

    QSet<QString> off, beta;
    for (AppFeature feature : allAppFeatures) {
        if (!defaultAvailability(feature))
            off.insert(rawValue(feature));
        if (isBeta(feature))
            beta.insert(rawValue(feature));
    }
    EXPECT_EQ(off, rawSet({"scrollHorizontal", "focusFollowsMouse", "diskImageInstaller", "audioPriority", "wallpaper",
                           "killProcess", "portManager", "fanControl"}));
    EXPECT_EQ(beta, rawSet({"killProcess", "fanControl"}));
    EXPECT_EQ(availabilityDefaults().size(), 73);
    EXPECT_EQ(availabilityKey(AppFeature::notchLiveEqualizer), "featureAvailable.notchLiveEqualizer");

    // The symbols that repeat.
    std::map<QString, QSet<QString>> bySymbol;
    for (AppFeature feature : allAppFeatures)
        bySymbol[symbolName(feature, store)].insert(rawValue(feature));
    for (const auto& [symbol, holders] : bySymbol) {
        if (symbol == "network")
            EXPECT_EQ(holders, rawSet({"portManager", "monitorNetwork"}));
        else if (symbol == "sparkles")
            EXPECT_EQ(holders, rawSet({"cleaner", "notchAgents"}));
        else
            EXPECT_EQ(holders.size(), 1) << symbol.toStdString();
    }
}

TEST_F(Catalogue, EnergyProfilesCountAsPublishedAndFourFollowTheirSettings) {
    // With nothing stored, the four settings-driven profiles sit at their quiet side.
    std::map<FeatureEnergyProfile, int> counts;
    for (AppFeature feature : allAppFeatures)
        ++counts[energyProfile(feature, store)];
    EXPECT_EQ(counts[FeatureEnergyProfile::idle], 33 + 4);
    EXPECT_EQ(counts[FeatureEnergyProfile::mouse], 12);
    EXPECT_EQ(counts[FeatureEnergyProfile::keyboard], 6);
    EXPECT_EQ(counts[FeatureEnergyProfile::inputs], 2);
    EXPECT_EQ(counts[FeatureEnergyProfile::periodic], 16);
    EXPECT_EQ(counts[FeatureEnergyProfile::pointer], 0);

    store.setValue(QStringLiteral("preciseVolumeRollerEnabled"), true);
    EXPECT_EQ(energyProfile(AppFeature::mixer, store), FeatureEnergyProfile::keyboard);
    store.setValue(QStringLiteral("windowEdgeSnapEnabled"), true);
    EXPECT_EQ(energyProfile(AppFeature::windowLayout, store), FeatureEnergyProfile::pointer);
    store.setValue(QStringLiteral("windowEdgeSnapDisabledZones"),
                   QStringLiteral("topLeft,top,topRight,left,right,bottomLeft,bottom,bottomRight"));
    EXPECT_EQ(energyProfile(AppFeature::windowLayout, store), FeatureEnergyProfile::idle);
    store.setValue(QStringLiteral("windowGestureEnabled"), true);
    EXPECT_EQ(energyProfile(AppFeature::windowLayout, store), FeatureEnergyProfile::pointer);
    store.setValue(QStringLiteral("appUpdatesCheckFrequency"), QStringLiteral("weekly"));
    EXPECT_EQ(energyProfile(AppFeature::appUpdates, store), FeatureEnergyProfile::periodic);
    store.setValue(QStringLiteral("appUpdatesCheckFrequency"), QStringLiteral("Weekly"));
    EXPECT_EQ(energyProfile(AppFeature::appUpdates, store), FeatureEnergyProfile::idle);
}

TEST_F(Catalogue, SuperKeySymbolFollowsItsSource) {
    EXPECT_EQ(symbolName(AppFeature::superKey, store), "capslock");
    store.setValue(QStringLiteral("superKeySource"), QStringLiteral("rightOption"));
    EXPECT_EQ(symbolName(AppFeature::superKey, store), "option");
    store.setValue(QStringLiteral("superKeySource"), QStringLiteral("leftOption"));
    EXPECT_EQ(symbolName(AppFeature::superKey, store), "capslock");
}

TEST_F(Catalogue, PermissionsAndWhatOnboardingAsks) {
    EXPECT_EQ(permissions(AppFeature::screenRecorder),
              (QList<AppPermission>{AppPermission::screenRecording, AppPermission::accessibility,
                                    AppPermission::audioCapture, AppPermission::microphone}));
    EXPECT_EQ(onboardingPermissions(AppFeature::screenRecorder),
              (QList<AppPermission>{AppPermission::screenRecording, AppPermission::accessibility}));
    EXPECT_TRUE(onboardingPermissions(AppFeature::mixer).isEmpty());
    EXPECT_EQ(onboardingPermissions(AppFeature::finderCutPaste), QList<AppPermission>{AppPermission::accessibility});
    EXPECT_EQ(enabledKeys(AppFeature::notchLiveEqualizer), QStringList{QStringLiteral("notchLiveEqualizer")});
    EXPECT_EQ(enabledKeys(AppFeature::mouseAcceleration), QStringList{QStringLiteral("mouseAccelerationDisabled")});

    int automation = 0;
    for (AppPermission permission : allAppPermissions)
        automation += symbolName(permission) == "gearshape.2" ? 1 : 0;
    EXPECT_EQ(automation, 3);
    EXPECT_EQ(featureGroupFromRaw(QStringLiteral("dynamicIsland")), FeatureGroup::dynamicIsland);
    EXPECT_EQ(featureGroupFromRaw(QStringLiteral("island")), std::nullopt);
    EXPECT_EQ(appFeatureFromRaw(QStringLiteral("Switcher")), std::nullopt);
}

TEST_F(Catalogue, WindowLayoutWatchesPermissionsWhileAPartThatNeedsThemIsOn) {
    const auto watches = [&] { return monitorsPermissionChanges(AppFeature::windowLayout, store); };
    EXPECT_FALSE(watches());
    store.setValue(QStringLiteral("windowEdgeSnapEnabled"), true);
    EXPECT_TRUE(watches());
    store.setValue(QStringLiteral("windowEdgeSnapDisabledZones"),
                   QStringLiteral(" topLeft ,top,topRight,left,right,bottomLeft,bottom,\tbottomRight"));
    EXPECT_FALSE(watches());
    store.setValue(QStringLiteral("windowLayoutShortcutsEnabled"), true);
    EXPECT_TRUE(watches());
    EXPECT_FALSE(monitorsPermissionChanges(AppFeature::screenshot, store));
    EXPECT_TRUE(monitorsPermissionChanges(AppFeature::fanControl, store));
}

struct FirstInstallCase {
    AppFeature feature;
    QVariantMap saved;
    QStringList switchedOn;
};

TEST_F(Catalogue, FirstInstallSwitchesOnOnlyWhatTheUserNeverDecided) {
    const QList<FirstInstallCase> cases = {
        {AppFeature::windowLayout, {}, {QStringLiteral("windowLayoutShortcutsEnabled")}},
        {AppFeature::windowLayout, {{QStringLiteral("pointerDisplayEnabled"), false}}, {}},
        {AppFeature::notchLiveEqualizer, {}, {}},
        {AppFeature::audioPriority, {}, {QStringLiteral("audioPriorityOutputEnabled"), QStringLiteral("audioPriorityInputEnabled")}},
        {AppFeature::dockClick, {}, {QStringLiteral("dockClickMinimize")}},
        {AppFeature::dockClick, {{QStringLiteral("dockClickCycleWindows"), false}}, {}},
        {AppFeature::quitWindowProtection, {}, {QStringLiteral("quitProtectionQuitEnabled")}},
        {AppFeature::micMute, {}, {}},
    };
    for (const auto& testCase : cases) {
        SimUserDefaults fresh;
        enableOnFirstInstall(testCase.feature, fresh, testCase.saved);
        EXPECT_EQ(fresh.persistentDomain().keys(), [&] {
            QStringList sorted = testCase.switchedOn;
            sorted.sort();
            return sorted;
        }()) << rawValue(testCase.feature).toStdString();
    }
}

struct RefinementCase {
    const char* what;
    AppFeature feature;
    AppPermission permission;
    QVariantMap settings;
    QList<AppFeature> notInstalled;
    bool active;
};

TEST_F(Catalogue, EachRefinementDecidesWhetherAFeatureReliesOnItsPermission) {
    using F = AppFeature;
    using P = AppPermission;
    const auto s = [](const char* key) { return QString::fromLatin1(key); };
    const QByteArray bookmark("bookmark");
    const QList<RefinementCase> cases = {
        {"switcher previews", F::switcher, P::screenRecording, {{s("switcherEnabled"), true}}, {}, true},
        {"simple switcher", F::switcher, P::screenRecording, {{s("switcherEnabled"), true}, {s("switcherSimpleMode"), true}}, {}, false},
        {"simple switcher keys", F::switcher, P::accessibility, {{s("switcherEnabled"), true}, {s("switcherSimpleMode"), true}}, {}, true},
        {"switched off", F::switcher, P::accessibility, {{s("switcherEnabled"), false}}, {}, false},
        {"fine volume", F::mixer, P::accessibility, {{s("preciseVolumeRollerEnabled"), true}}, {}, true},
        {"no fine volume", F::mixer, P::accessibility, {}, {}, false},
        {"jiggle", F::keepAwake, P::accessibility, {{s("keepAwakeMouseJiggleEnabled"), true}}, {}, true},
        {"no jiggle", F::keepAwake, P::accessibility, {}, {}, false},
        {"brightness OSD", F::brightness, P::accessibility, {{s("brightnessControlEnabled"), true}, {s("brightnessOSDEnabled"), true}}, {}, true},
        {"brightness without keys", F::brightness, P::accessibility, {{s("brightnessControlEnabled"), true}}, {}, false},
        {"cleaning schedule notifies", F::cleaner, P::notifications, {{s("cleanerScheduleFrequency"), s("weekly")}, {s("cleanerScheduleNotify"), true}}, {}, true},
        {"no schedule", F::cleaner, P::notifications, {{s("cleanerScheduleNotify"), true}}, {}, false},
        {"downloads organizer notifies", F::cleaner, P::notifications, {{s("whatsAppDownloadsEnabled"), true}, {s("whatsAppOrganizerEnabled"), true}, {s("whatsAppDownloadsNotify"), true}}, {}, true},
        {"downloads tools off", F::cleaner, P::notifications, {{s("whatsAppOrganizerEnabled"), true}, {s("whatsAppDownloadsNotify"), true}}, {}, false},
        {"downloads folder", F::cleaner, P::filesAndFolders, {{s("whatsAppDownloadsEnabled"), true}}, {}, true},
        {"no downloads tools", F::cleaner, P::filesAndFolders, {}, {}, false},
        {"daily update notices", F::appUpdates, P::notifications, {{s("appUpdatesCheckFrequency"), s("daily")}, {s("appUpdatesNotify"), true}}, {}, true},
        {"unknown frequency", F::appUpdates, P::notifications, {{s("appUpdatesCheckFrequency"), s("hourly")}, {s("appUpdatesNotify"), true}}, {}, false},
        {"microphone", F::screenRecorder, P::microphone, {{s("recorderMicrophone"), true}}, {}, true},
        {"no microphone", F::screenRecorder, P::microphone, {}, {}, false},
        {"system audio", F::screenRecorder, P::audioCapture, {{s("recorderSystemAudio"), true}}, {}, true},
        {"no system audio", F::screenRecorder, P::audioCapture, {}, {}, false},
        {"music page", F::notch, P::automationPlayback, {{s("notchEnabled"), true}, {s("notchHiddenModules"), s("calendar")}}, {}, true},
        {"music hidden", F::notch, P::automationPlayback, {{s("notchEnabled"), true}, {s("notchHiddenModules"), s("calendar,music")}}, {}, false},
        {"island volume", F::notch, P::accessibility, {{s("notchEnabled"), true}, {s("notchVolume"), true}}, {}, true},
        {"island volume without mixer", F::notch, P::accessibility, {{s("notchEnabled"), true}, {s("notchVolume"), true}}, {F::mixer}, false},
        {"island brightness", F::notch, P::accessibility, {{s("notchEnabled"), true}, {s("notchBrightness"), true}, {s("brightnessControlEnabled"), true}}, {}, true},
        {"island brightness off", F::notch, P::accessibility, {{s("notchEnabled"), true}, {s("notchBrightness"), true}}, {}, false},
        {"island clipboard", F::notch, P::accessibility, {{s("notchEnabled"), true}, {s("notchClipboardWindow"), true}}, {}, true},
        {"calendar page", F::notchCalendar, P::calendar, {{s("notchEnabled"), true}, {s("notchCalendarEnabled"), true}, {s("notchHiddenModules"), s("music, calendar")}}, {}, true},
        {"calendar hidden", F::notchCalendar, P::calendar, {{s("notchEnabled"), true}, {s("notchCalendarEnabled"), true}, {s("notchHiddenModules"), s("music,calendar")}}, {}, false},
        {"island off", F::notchCalendar, P::calendar, {{s("notchCalendarEnabled"), true}}, {}, false},
        {"calendar without island", F::notchCalendar, P::calendar, {{s("notchEnabled"), true}, {s("notchCalendarEnabled"), true}}, {F::notch}, false},
        {"notifications page", F::notchNotifications, P::accessibility, {{s("notchEnabled"), true}, {s("notchNotificationsEnabled"), true}}, {}, true},
        {"notifications hidden", F::notchNotifications, P::accessibility, {{s("notchEnabled"), true}, {s("notchNotificationsEnabled"), true}, {s("notchHiddenModules"), s(",notifications,")}}, {}, false},
        {"equalizer on music", F::notchLiveEqualizer, P::audioCapture, {{s("notchEnabled"), true}, {s("notchLiveEqualizer"), true}}, {}, true},
        {"equalizer music hidden", F::notchLiveEqualizer, P::audioCapture, {{s("notchEnabled"), true}, {s("notchLiveEqualizer"), true}, {s("notchHiddenModules"), s("music")}}, {}, false},
        {"downloads folder chosen", F::notchDownloads, P::filesAndFolders, {{s("notchEnabled"), true}, {s("notchDownloadsEnabled"), true}, {s("notchDownloadsFolderBookmark"), bookmark}}, {}, true},
        {"no downloads folder", F::notchDownloads, P::filesAndFolders, {{s("notchEnabled"), true}, {s("notchDownloadsEnabled"), true}}, {}, false},
        {"CPU temperature alert", F::monitorCPU, P::notifications, {{s("monitorAlertCPUTemperature"), true}}, {}, true},
        {"no CPU alert", F::monitorCPU, P::notifications, {{s("monitorAlertMemory"), true}}, {}, false},
        {"memory alert", F::monitorMemory, P::notifications, {{s("monitorAlertMemory"), true}}, {}, true},
        {"disk alert", F::monitorDisk, P::notifications, {{s("monitorAlertDisk"), true}}, {}, true},
        {"disk alert off", F::monitorDisk, P::notifications, {}, {}, false},
        {"battery temperature alert", F::monitorPower, P::notifications, {{s("monitorAlertBatteryTemperature"), true}}, {}, true},
        {"power alerts off", F::monitorPower, P::notifications, {}, {}, false},
        {"not listed: shelf has no such permission", F::shelf, P::accessibility, {{s("shelfEnabled"), true}}, {}, false},
        {"not listed: key always on", F::micMute, P::accessibility, {}, {}, false},
        {"not listed: screenshot", F::screenshot, P::screenRecording, {}, {}, true},
    };
    for (const auto& testCase : cases) {
        SimUserDefaults fresh;
        for (auto it = testCase.settings.begin(); it != testCase.settings.end(); ++it)
            fresh.setValue(it.key(), it.value());
        for (AppFeature feature : testCase.notInstalled)
            fresh.setValue(availabilityKey(feature), false);
        EXPECT_EQ(activeFeatures(testCase.permission, fresh).contains(testCase.feature), testCase.active) << testCase.what;
    }

    // Not installed: never active, whatever its settings.
    SimUserDefaults fresh;
    fresh.setValue(QStringLiteral("recorderMicrophone"), true);
    featuretest::install(fresh, {AppFeature::screenRecorder}, false);
    EXPECT_FALSE(activeFeatures(AppPermission::microphone, fresh).contains(AppFeature::screenRecorder));
}

TEST_F(Catalogue, ActiveFeaturesKeepCatalogueOrder) {
    featuretest::installOnly(store, {AppFeature::mouseNavigation, AppFeature::dockClick});
    store.setValue(QStringLiteral("mouseNavigationEnabled"), true);
    store.setValue(QStringLiteral("dockClickHide"), true);
    EXPECT_EQ(activeFeatures(AppPermission::accessibility, store),
              (QList<AppFeature>{AppFeature::dockClick, AppFeature::mouseNavigation}));
}

TEST_F(Catalogue, AnAlertCountsOnlyForAnInstalledMonitorFeature) {
    store.setValue(QStringLiteral("monitorAlertDisk"), true);
    featuretest::install(store, {AppFeature::monitorDisk}, false);
    const auto readers = FeatureSettingsReaders::of(store);
    EXPECT_FALSE(anyMonitorAlertEnabled(readers.isAvailable, readers.boolFor));
    featuretest::install(store, {AppFeature::monitorDisk});
    EXPECT_TRUE(anyMonitorAlertEnabled(readers.isAvailable, readers.boolFor));
    EXPECT_EQ(monitorAlertPairs().size(), 6);
}

TEST_F(Catalogue, FirstRunInstallsTheEssentialsUntilTheWizardMoves) {
    FeaturePresetSupport::prepareFirstRunAvailability(store);
    QSet<QString> installed;
    for (AppFeature feature : allAppFeatures) {
        ASSERT_TRUE(store.isStored(availabilityKey(feature))) << rawValue(feature).toStdString();
        if (isAvailable(feature, store))
            installed.insert(rawValue(feature));
    }
    EXPECT_EQ(installed, rawSet({"mixer", "keepAwake", "monitorCPU", "monitorGPU", "monitorMemory", "monitorNetwork",
                                 "monitorDisk", "monitorPower"}));

    SimUserDefaults moved;
    moved.setValue(QStringLiteral("onboardingStep"), 2);
    moved.setValue(availabilityKey(AppFeature::switcher), true);
    FeaturePresetSupport::prepareFirstRunAvailability(moved);
    EXPECT_TRUE(isAvailable(AppFeature::switcher, moved));
    EXPECT_FALSE(moved.isStored(availabilityKey(AppFeature::shelf)));

    SimUserDefaults onboarded;
    onboarded.setValue(QStringLiteral("hasOnboarded"), true);
    FeaturePresetSupport::prepareFirstRunAvailability(onboarded);
    EXPECT_EQ(onboarded.persistentDomain().size(), 1);
}

} // namespace
