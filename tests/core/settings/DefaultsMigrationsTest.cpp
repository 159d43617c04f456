#include "core/settings/Defaults.h"

#include "TestEnvironment.h"
#include "platform/settings/LinuxUserDefaults.h"
#include "platform/settings/SimUserDefaults.h"
#include "shortcuts/GlobalShortcut.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

using platform::SimUserDefaults;
using Defaults::RegistrationContext;

namespace {

const QString domain = QStringLiteral("com.quorvelle.utils");
const RegistrationContext release{"2.16.0", false, domain};
const QString defaultHidden = "microphone,screenshot,recording,speedTest,panel,commandBar,scratchpad";

// What a first start on an empty store leaves behind for a release version.
const QVariantMap freshInstall{
    {"notchSize", "spacious"},
    {"notchDefaultProfileInitialized", true},
    {"notchLiquidGlassEnabled", false},
    {"scrollInverterHorizontalEnabled", false},
    {"monitorPwrTemperature", true},
    {"switcherPreviewSize", "normal"},
    {"unifiedScreenCaptureShortcutMigrated", true},
    {"restoredScreenCaptureShortcutsMigrated", true},
    {"orphanedCaptureShortcutMigrated", true},
    {"brightnessDDCWriteOnlyPathsRechecked", true},
    {"notchScratchpadControlHidden", true},
};

QVariantMap withNormalizedValues(const QVariantMap& map) {
    return platform::Plist::normalized(map).toMap();
}

// "" when both domains hold the same keys with the same typed values, else the differences.
std::string difference(const QVariantMap& actual, const QVariantMap& expected) {
    std::string out;
    QStringList keys = actual.keys() + expected.keys();
    keys.removeDuplicates();
    keys.sort();
    for (const QString& key : keys) {
        const QVariant a = actual.value(key), e = expected.value(key);
        if (!platform::Plist::equal(a, e))
            out += key.toStdString() + ": got " + QDebug::toString(a).toStdString() + ", want " +
                   QDebug::toString(e).toStdString() + "\n";
    }
    return out;
}

QVariantMap registerOn(const QVariantMap& stored, const RegistrationContext& context) {
    SimUserDefaults defaults;
    EXPECT_TRUE(defaults.applyChanges(stored));
    Defaults::registerDefaults(defaults, context);
    return defaults.persistentDomain();
}

struct Case {
    const char* name;
    QVariantMap stored;
    // Expected: the fresh-install result, overlaid with the stored values, then with `changed`,
    // without `removed`.
    QVariantMap changed;
    QStringList removed;
    RegistrationContext context = release;
};

void checkCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap expected = freshInstall;
        expected.insert(withNormalizedValues(c.stored));
        expected.insert(withNormalizedValues(c.changed));
        for (const QString& key : c.removed)
            expected.remove(key);

        const QVariantMap first = registerOn(c.stored, c.context);
        EXPECT_EQ(difference(first, expected), "");
        // The next start, with a fresh registration domain, settles nothing more.
        EXPECT_EQ(difference(registerOn(first, c.context), first), "") << "second start";
    }
}

} // namespace

TEST(DefaultsRegistration, IslandProfileAndValuesCarriedOverBeforeRegistration) {
    const QVariantMap earlierIsland{
        {"notchSize", "spacious"},          {"notchAppPanel", true},           {"notchKeyboardLight", false},
        {"notchNotificationsEnabled", false}, {"notchCameraEnabled", false},   {"notchAccessoriesEnabled", false},
        {"notchAgentsEnabled", false},      {"notchLyricsEnabled", false},     {"notchLiveEqualizer", false},
        {"notchQueueEnabled", false},       {"notchDownloadsEnabled", false},  {"notchOpenOnHover", true},
        {"notchClipboard", false},          {"notchCapture", false},           {"notchTrackChange", false},
        {"notchInitialExtensionsInstalled", true},
    };
    QVariantMap earlierIslandKeepingCamera = earlierIsland;
    earlierIslandKeepingCamera.remove("notchCameraEnabled");

    checkCases({
        {"empty store", {}, {}, {}},
        {"island keys every install may hold",
         {{"notchHiddenControls", defaultHidden}, {"notchScratchpadControlHidden", false}, {"notchHidesMenuBarIcon", false}},
         {{"notchScratchpadControlHidden", true}},
         {}},
        {"earlier island user", {{"notchModuleOrder", "a,b"}, {"notchCameraEnabled", true}}, earlierIslandKeepingCamera, {}},
        {"island user who hid the menu-bar icon", {{"notchHidesMenuBarIcon", true}}, earlierIsland, {}},
        {"hidden controls that are no text", {{"notchHiddenControls", 5}}, earlierIsland, {}},
        {"hidden controls changed from the default", {{"notchHiddenControls", "microphone"}},
         [&] {
             QVariantMap m = earlierIsland;
             m.insert("notchHiddenControls", "microphone,scratchpad");
             return m;
         }(),
         {}},
        {"marked profile without a size", {{"notchDefaultProfileInitialized", false}}, {{"notchSize", "compact"}}, {}},
        {"liquid glass carried to the island", {{"liquidGlassEnabled", true}}, {{"notchLiquidGlassEnabled", true}}, {}},
        {"liquid glass of another type", {{"liquidGlassEnabled", "yes"}}, {}, {}},
        // Any island key marks an earlier island user.
        {"island liquid glass already set", {{"notchLiquidGlassEnabled", true}, {"liquidGlassEnabled", false}},
         earlierIsland, {}},
        {"fan control shown in the monitor", {{"monitorShowFanControlBeta", true}},
         {{"panelShowFanControl", true}, {"featureAvailable.fanControl", true}},
         {"monitorShowFanControlBeta"}},
        {"fan control shown but panel choice stored", {{"monitorShowFanControlBeta", true}, {"panelShowFanControl", false}},
         {{"featureAvailable.fanControl", true}},
         {"monitorShowFanControlBeta"}},
        {"fan control hidden", {{"monitorShowFanControlBeta", false}}, {{"panelShowFanControl", false}},
         {"monitorShowFanControlBeta"}},
        {"fan control flag of another type", {{"monitorShowFanControlBeta", "on"}}, {}, {"monitorShowFanControlBeta"}},
        {"scroll inversion on both axes", {{"scrollInverterEnabled", true}}, {{"scrollInverterHorizontalEnabled", true}}, {}},
        {"downloads organizer in use", {{"whatsAppOrganizerEnabled", true}}, {{"whatsAppDownloadsEnabled", true}}, {}},
        {"automatic downloads in use", {{"whatsAppDownloadsAutomaticEnabled", true}}, {{"whatsAppDownloadsEnabled", true}}, {}},
        {"downloads switched off", {{"whatsAppDownloadsAutomaticEnabled", false}}, {}, {}},
        {"battery temperature hidden", {{"monitorSysTemps", false}}, {{"monitorPwrTemperature", false}}, {}},
        {"battery temperature flag of another type", {{"monitorSysTemps", 0}}, {}, {}},
        {"preview size carried to the switcher", {{"previewSize", "large"}}, {{"switcherPreviewSize", "large"}}, {}},
        {"preview size of another type", {{"previewSize", 3}}, {}, {}},
    });
}

TEST(DefaultsRegistration, CorrectionsAfterRegistration) {
    checkCases({
        {"release without the beta channel", {}, {}, {}, {"2.0", false, domain}},
        {"release candidate", {},
         {{"betaChannelActivatedFor.2.0-RC1", true}, {"includeBetaUpdates", true}}, {}, {"2.0-RC1", false, domain}},
        {"build marked as beta", {},
         {{"betaChannelActivatedFor.2.0", true}, {"includeBetaUpdates", true}}, {}, {"2.0", true, domain}},
        {"beta channel turned off after activation",
         {{"betaChannelActivatedFor.2.1-beta.2", true}, {"includeBetaUpdates", false}}, {}, {},
         {"2.1-beta.2", false, domain}},
        {"one temperature switch", {{"menuBarTemperature", true}, {"menuBarMetricOrder", "cpu,temperature,memory"}},
         {{"menuBarCPUTemperature", true},
          {"menuBarGPUTemperature", true},
          {"menuBarBatteryTemperature", true},
          {"menuBarMetricOrder", "cpu,cpuTemperature,gpuTemperature,batteryTemperature,memory,gpu,battery,batteryTime,"
                                 "peripheralBattery,network,diskUsage,diskActivity,connectedDevices,power,fanSpeed"}},
         {"menuBarTemperature"}},
        {"one temperature switch, split switch already stored",
         {{"menuBarTemperature", true}, {"menuBarGPUTemperature", false}, {"menuBarMetricOrder", "temperature"}},
         {{"menuBarMetricOrder", "cpuTemperature,gpuTemperature,batteryTemperature,cpu,gpu,memory,battery,batteryTime,"
                                 "peripheralBattery,network,diskUsage,diskActivity,connectedDevices,power,fanSpeed"}},
         {"menuBarTemperature"}},
        {"temperature switch off", {{"menuBarTemperature", false}}, {}, {"menuBarTemperature"}},
        {"temperature switch of another type", {{"menuBarTemperature", 1}}, {}, {}},
        {"no domain name", {{"menuBarTemperature", true}}, {},
         {"notchSize", "notchDefaultProfileInitialized", "notchLiquidGlassEnabled"}, {"2.16.0", false, std::nullopt}},
        {"old keyboard debounce window", {{"keyboardDebounceWindowMs", 30}}, {{"keyboardDebounceWindowMs", 5}}, {}},
        {"older keyboard debounce window", {{"keyboardDebounceWindowMs", 10}}, {{"keyboardDebounceWindowMs", 5}}, {}},
        {"old window with debounce on", {{"keyboardDebounceWindowMs", 30}, {"keyboardDebounceEnabled", true}}, {}, {}},
        {"old window with per-key windows", {{"keyboardDebounceWindowMs", 30}, {"keyboardDebounceKeyWindows", "a:3"}}, {}, {}},
        {"chosen keyboard window", {{"keyboardDebounceWindowMs", 20}}, {}, {}},
        {"utility order", {{"panelUtilityOrder", "a,b"}}, {{"panelUtilityOrder", "screenshot,appUpdates,a,b"}}, {}},
        {"utility order with cleaner", {{"panelUtilityOrder", "a,,cleaner"}},
         {{"panelUtilityOrder", "screenshot,a,appUpdates,cleaner"}}, {}},
        {"empty utility order", {{"panelUtilityOrder", ""}}, {{"panelUtilityOrder", "screenshot,appUpdates"}}, {}},
        {"utility order of another type", {{"panelUtilityOrder", 3}}, {}, {}},
        {"editor opened directly", {{"screenshotOpenEditorDirectly", true}},
         {{"screenshotOpenEditorDirectly", false}, {"screenshotDefaultAction", "edit"}}, {}},
        {"editor opened directly with an action chosen",
         {{"screenshotOpenEditorDirectly", true}, {"screenshotDefaultAction", "copy"}},
         {{"screenshotOpenEditorDirectly", false}}, {}},
        {"silent headphones volume", {{"mixerHeadphonesDisconnectVolumePercent", 0}},
         {{"mixerHeadphonesDisconnectVolumePercent", 25}}, {}},
        {"negative headphones volume", {{"mixerHeadphonesDisconnectVolumePercent", -3}},
         {{"mixerHeadphonesDisconnectVolumePercent", 25}}, {}},
        {"low headphones volume", {{"mixerHeadphonesDisconnectVolumePercent", 10}}, {}, {}},
        {"headphones volume of another type", {{"mixerHeadphonesDisconnectVolumePercent", 5.0}}, {}, {}},
        {"windowless Finder turned off", {{"switcherShowWindowlessFinder", false}},
         {{"switcherShowWindowlessFinder", true}, {"switcherWindowlessApps", "off"}}, {}},
        {"write-only displays", {{"brightnessDDCWriteOnlyPaths", QStringList{"/dev/i2c-3"}}}, {},
         {"brightnessDDCWriteOnlyPaths"}},
        {"write-only displays already rechecked",
         {{"brightnessDDCWriteOnlyPaths", QStringList{"/dev/i2c-3"}}, {"brightnessDDCWriteOnlyPathsRechecked", true}}, {}, {}},
        {"scratchpad card shown again later", {{"notchScratchpadControlHidden", true}, {"notchHiddenControls", "microphone"}},
         // An island key: the island profile of an earlier user applies too.
         {{"notchInitialExtensionsInstalled", true}, {"notchAppPanel", true}, {"notchKeyboardLight", false},
          {"notchNotificationsEnabled", false}, {"notchCameraEnabled", false}, {"notchAccessoriesEnabled", false},
          {"notchAgentsEnabled", false}, {"notchLyricsEnabled", false}, {"notchLiveEqualizer", false},
          {"notchQueueEnabled", false}, {"notchDownloadsEnabled", false}, {"notchOpenOnHover", true},
          {"notchClipboard", false}, {"notchCapture", false}, {"notchTrackChange", false}},
         {}},
    });
}

TEST(DefaultsRegistration, ShortcutMigrations) {
    const QString legacySwitcherWindow = "control+option+command:50";
    checkCases({
        {"legacy switcher window shortcut", {{"switcherWindowShortcut", legacySwitcherWindow}},
         {{"switcherWindowShortcut", "command:50"}}, {}},
        {"chosen switcher window shortcut", {{"switcherWindowShortcut", "control+option+command:49"}}, {}, {}},
        // The recorder's shortcut is copied to the screenshot tool and then found to duplicate it.
        {"recorder shortcut on", {{"recorderShortcutEnabled", true}, {"recorderShortcut", "control+option+command:23"}},
         {{"screenshotShortcutEnabled", false}, {"screenshotShortcut", "control+option+command:23"}}, {}},
        {"recorder and colour picker on",
         {{"recorderShortcutEnabled", true}, {"colorPickerShortcutEnabled", true}, {"colorPickerShortcut", "option:8"}},
         {{"screenshotShortcutEnabled", false}, {"screenshotShortcut", "control+option+command:23"}}, {}},
        {"colour picker on with its own text", {{"colorPickerShortcutEnabled", true}, {"colorPickerShortcut", "option:8"}},
         {{"screenshotShortcutEnabled", false}, {"screenshotShortcut", "option:8"}}, {}},
        {"screenshot on, duplicated by the recorder",
         {{"screenshotShortcutEnabled", true}, {"recorderShortcutEnabled", true}, {"recorderShortcut", "control+option+command:21"}},
         {{"screenshotShortcutEnabled", false}}, {}},
        {"screenshot on, recorder on with another shortcut", {{"screenshotShortcutEnabled", true}, {"recorderShortcutEnabled", true}},
         {}, {}},
        {"screenshot shortcut without its feature",
         {{"screenshotShortcutEnabled", true}, {"featureAvailable.screenshot", false}},
         {{"screenshotShortcutEnabled", false}, {"recorderShortcutEnabled", true}, {"recorderShortcut", "control+option+command:21"}},
         {}},
        {"orphaned shortcut skips a changed recorder shortcut",
         {{"screenshotShortcutEnabled", true}, {"featureAvailable.screenshot", false}, {"screenshotShortcut", "option:21"},
          {"recorderShortcut", "control+option+command:5"}},
         {{"screenshotShortcutEnabled", false}, {"screenOCRShortcutEnabled", true}, {"screenOCRShortcut", "option:21"}}, {}},
        {"orphaned shortcut skips a tool that is not installed",
         {{"screenshotShortcutEnabled", true}, {"featureAvailable.screenshot", false},
          {"featureAvailable.screenRecorder", false}, {"screenOCRShortcut", "control+option+command:17"}},
         {{"screenshotShortcutEnabled", false}, {"screenOCRShortcutEnabled", true},
          {"screenOCRShortcut", "control+option+command:21"}}, {}},
        {"orphaned shortcut with no tool free",
         {{"screenshotShortcutEnabled", true}, {"featureAvailable.screenshot", false}, {"featureAvailable.screenRecorder", false},
          {"featureAvailable.screenOCR", false}, {"featureAvailable.colorPicker", false}},
         {}, {}},
        {"capture migrations already run",
         {{"unifiedScreenCaptureShortcutMigrated", true}, {"restoredScreenCaptureShortcutsMigrated", true},
          {"orphanedCaptureShortcutMigrated", true}, {"recorderShortcutEnabled", true},
          {"screenshotShortcutEnabled", true}, {"featureAvailable.screenshot", false}, {"recorderShortcut", "control+option+command:21"}},
         {}, {}},
    });
}

TEST(DefaultsRegistration, RegistersBothTablesAndWritesOnce) {
    // Counts the changes that reach the store.
    class CountingDefaults final : public platform::UserDefaults {
    public:
        QVariant persistentValue(const QString& key) const override { return domain.value(key); }
        QVariantMap persistentDomain() const override { return domain; }
        bool synchronize() override { return true; }
        int writes = 0;
        QVariantMap domain;

    protected:
        platform::Result<QVariantMap, SaveError> save(const QVariantMap&, const QSet<QString>&) override { return domain; }
        void writePersistent(const QVariantMap& set, const QStringList& remove) override {
            ++writes;
            for (const QString& key : remove)
                domain.remove(key);
            domain.insert(set);
        }
    } defaults;
    defaults.domain = {{"menuBarTemperature", true}, {"panelUtilityOrder", "a"}, {"monitorShowFanControlBeta", true}};

    Defaults::registerDefaults(defaults, release);

    EXPECT_EQ(defaults.writes, 1);
    EXPECT_EQ(defaults.registeredDefaults().size(), Defaults::registeredDefaults().size() + availabilityDefaults().size());
    EXPECT_EQ(defaults.stringValue("switcherShortcut"), "command:48");
    EXPECT_EQ(defaults.integerValue("clipboardHistoryLimit"), 50);
    EXPECT_TRUE(defaults.boolValue("featureAvailable.shelf"));
    EXPECT_TRUE(defaults.boolValue("featureAvailable.fanControl")); // stored by the fan-control step
    EXPECT_FALSE(defaults.boolValue("featureAvailable.portManager"));
    EXPECT_EQ(defaults.domain.value("panelUtilityOrder"), "screenshot,appUpdates,a");
}

TEST(DefaultsRegistration, ALaterStartLeavesTheSettingsFileUntouched) {
    // Command-line modes register and migrate too; with nothing new they must not write.
    const QString path = testsupport::temporaryHome() + "/.config/registration-test.plist";
    {
        platform::LinuxUserDefaults first(path);
        Defaults::registerDefaults(first, release);
        ASSERT_TRUE(first.synchronize());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();
    const struct utimbuf old {1700000000, 1700000000};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &old), 0);

    {
        platform::LinuxUserDefaults later(path);
        Defaults::registerDefaults(later, release);
        EXPECT_FALSE(later.hasUnsavedChanges());
        ASSERT_TRUE(later.synchronize());
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1700000000);
}

TEST(DefaultsRegistration, ShortcutDefaultsTheMigrationsCompareWith) {
    const std::pair<QString, GlobalShortcut> cases[] = {
        {"switcherWindowShortcut", GlobalShortcut::switcherWindowDefault},
        {"screenshotShortcut", GlobalShortcut::screenshotDefault},
        {"recorderShortcut", GlobalShortcut::screenRecorderDefault},
        {"screenOCRShortcut", GlobalShortcut::screenOCRDefault},
        {"colorPickerShortcut", GlobalShortcut::colorPickerDefault},
    };
    for (const auto& [key, shortcut] : cases)
        EXPECT_EQ(Defaults::registeredDefaults().value(key), shortcut.storageValue()) << key.toStdString();
}

TEST(DefaultsRegistration, UtilityOrderWithAppUpdates) {
    const std::pair<QString, QStringList> cases[] = {
        {"a,cleaner,b", {"a", "appUpdates", "cleaner", "b"}},
        {"a,b", {"a", "appUpdates", "b"}},
        {"", {"appUpdates"}},
        {"appUpdates,a", {"appUpdates", "a"}},
        {"a,,b", {"a", "appUpdates", "b"}},
        {"cleaner,x,cleaner", {"appUpdates", "cleaner", "x", "cleaner"}},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(Defaults::utilityOrderWithAppUpdates(stored), expected) << stored.toStdString();
}
