#include "core/settings/Defaults.h"

#include "core/features/AppFeature.h"
#include "core/settings/StagedUserDefaults.h"
#include "platform/Platform.h"
#include "platform/core/Bundle.h"

using platform::UserDefaults;
namespace Plist = platform::Plist;

namespace Defaults {

namespace {

// Stored-value lookups for the steps that run before registration: registered fallbacks must
// never count as the user's choice there.
std::optional<bool> storedBool(const UserDefaults& defaults, const QString& key) {
    const QVariant value = defaults.persistentValue(key);
    if (Plist::typeOf(value) != Plist::Type::Bool)
        return std::nullopt;
    return value.toBool();
}

std::optional<QString> storedString(const UserDefaults& defaults, const QString& key) {
    const QVariant value = defaults.persistentValue(key);
    if (Plist::typeOf(value) != Plist::Type::String)
        return std::nullopt;
    return value.toString();
}

// The value read through both domains when it is an integer; a value of another type counts as none.
std::optional<qint64> integerObject(const UserDefaults& defaults, const QString& key) {
    const QVariant value = defaults.object(key);
    if (Plist::typeOf(value) != Plist::Type::Int)
        return std::nullopt;
    return value.toLongLong();
}

QString joined(const QStringList& list) { return list.join(u','); }

QString defaultHiddenNotchControls() {
    return registeredDefaults().value(DefaultsKey::notchHiddenControls).toString();
}

// Older versions had one switch for all menu-bar temperatures; it becomes the three split
// switches, and the old id in a stored metric order becomes the three new ids.
void migrateMenuBarTemperature(UserDefaults& defaults, const std::optional<QString>& domainName) {
    if (!domainName)
        return;
    const QVariantMap domain = defaults.persistentDomain();
    if (domain.isEmpty())
        return;
    const QVariant old = domain.value(DefaultsKey::menuBarTemperature);
    if (Plist::typeOf(old) != Plist::Type::Bool)
        return;
    const QString splitKeys[] = {DefaultsKey::menuBarCPUTemperature, DefaultsKey::menuBarGPUTemperature,
                                 DefaultsKey::menuBarBatteryTemperature};
    const bool anySplitKeyStored = std::any_of(std::begin(splitKeys), std::end(splitKeys),
                                               [&](const QString& key) { return domain.contains(key); });
    if (!anySplitKeyStored && old.toBool()) {
        for (const QString& key : splitKeys)
            defaults.setValue(key, true);
    }
    const QVariant order = domain.value(DefaultsKey::menuBarMetricOrder);
    if (Plist::typeOf(order) == Plist::Type::String)
        defaults.setValue(DefaultsKey::menuBarMetricOrder, joined(sanitizedMenuBarMetricOrder(order.toString())));
    defaults.removeValue(DefaultsKey::menuBarTemperature);
}

void runAllSteps(StagedUserDefaults& defaults, const RegistrationContext& context) {
    migrateExistingNotchDefaults(defaults, context.domainName);
    migrateLiquidGlassIsland(defaults, context.domainName);
    migrateFanControlVisibility(defaults);
    migrateScrollInverterAxes(defaults);
    migrateWhatsAppDownloadsEnabled(defaults);
    migrateBatteryTemperatureVisibility(defaults);
    migrateSwitcherPreviewSize(defaults);

    defaults.registerInBoth(registeredDefaults());
    defaults.registerInBoth(availabilityDefaults());

    activateBetaChannelIfRunningBeta(defaults, context.version, context.isBeta);
    migrateMenuBarTemperature(defaults, context.domainName);
    migrateLegacySwitcherWindowShortcut(defaults);
    migrateLegacyKeyboardDebounceWindow(defaults);
    migrateUtilityOrderForScreenshot(defaults);
    migrateUtilityOrderForAppUpdates(defaults);
    migrateScreenshotOpenEditorDirectly(defaults);
    migrateUnifiedScreenCaptureShortcut(defaults);
    migrateRestoredScreenCaptureShortcuts(defaults);
    migrateOrphanedCaptureShortcut(defaults);
    migrateSilentHeadphonesDisconnectVolume(defaults);
    migrateSwitcherWindowlessFinder(defaults);
    recheckBrightnessDDCWriteOnlyPaths(defaults);
    hideScratchpadControlOnce(defaults);
}

} // namespace

QStringList splitStoredList(const QString& text) { return text.split(u',', Qt::SkipEmptyParts); }

// ---------------------------------------------------------------------------------------------

void registerDefaults(UserDefaults& defaults, const RegistrationContext& context) {
    // Without an event loop yet every single write would save the file; one batch saves once.
    // Every value written here is a property-list value, so the store takes the batch whole.
    StagedUserDefaults staged(defaults);
    runAllSteps(staged, context);
    staged.commit();
}

void registerStandard(const QString& version, bool isBeta) {
    registerDefaults(platform::Platform::shared().userDefaults(), {version, isBeta, mainDomainName()});
}

std::optional<QString> mainDomainName() {
    const QString identifier = platform::Bundle::main().bundleIdentifier();
    if (identifier.isEmpty())
        return std::nullopt;
    return identifier;
}

// ---------------------------------------------------------------------------------------------
// Before registration

void migrateExistingNotchDefaults(UserDefaults& defaults, const std::optional<QString>& domainName) {
    if (!domainName)
        return;
    const QVariantMap domain = defaults.persistentDomain();

    if (domain.contains(DefaultsKey::notchDefaultProfileInitialized)) {
        if (!domain.contains(DefaultsKey::notchSize))
            defaults.setValue(DefaultsKey::notchSize, QStringLiteral("compact"));
        return;
    }

    // An island key other than the two that every install may hold, or hidden controls that
    // differ from the default, means the island was set up by an earlier version.
    const QString defaultHidden = defaultHiddenNotchControls();
    bool existingUser = false;
    for (auto it = domain.constBegin(); it != domain.constEnd() && !existingUser; ++it) {
        const QString& key = it.key();
        if (!key.startsWith(QLatin1String("notch")) || key == DefaultsKey::notchScratchpadControlHidden ||
            key == DefaultsKey::notchHidesMenuBarIcon)
            continue;
        if (key != DefaultsKey::notchHiddenControls)
            existingUser = true;
        else
            existingUser = Plist::typeOf(it.value()) != Plist::Type::String || it.value().toString() != defaultHidden;
    }
    if (!existingUser) {
        const QVariant hidesIcon = domain.value(DefaultsKey::notchHidesMenuBarIcon);
        existingUser = Plist::typeOf(hidesIcon) == Plist::Type::Bool && hidesIcon.toBool();
    }

    if (!existingUser) {
        defaults.setValue(DefaultsKey::notchSize, QStringLiteral("spacious"));
        defaults.setValue(DefaultsKey::notchDefaultProfileInitialized, true);
        return;
    }

    // An existing island user keeps what they had; what they never set takes the values the
    // island had before the present profile, and the extension features are not added.
    QVariantMap changes{{DefaultsKey::notchInitialExtensionsInstalled, true}};
    const QVariantMap earlierProfile{
        {DefaultsKey::notchSize, QStringLiteral("spacious")},
        {DefaultsKey::notchAppPanel, true},
        {DefaultsKey::notchKeyboardLight, false},
        {DefaultsKey::notchNotificationsEnabled, false},
        {DefaultsKey::notchCameraEnabled, false},
        {DefaultsKey::notchAccessoriesEnabled, false},
        {DefaultsKey::notchAgentsEnabled, false},
        {DefaultsKey::notchLyricsEnabled, false},
        {DefaultsKey::notchLiveEqualizer, false},
        {DefaultsKey::notchQueueEnabled, false},
        {DefaultsKey::notchDownloadsEnabled, false},
        {DefaultsKey::notchOpenOnHover, true},
        {DefaultsKey::notchClipboard, false},
        {DefaultsKey::notchCapture, false},
        {DefaultsKey::notchTrackChange, false},
    };
    for (auto it = earlierProfile.constBegin(); it != earlierProfile.constEnd(); ++it) {
        if (!domain.contains(it.key()))
            changes.insert(it.key(), it.value());
    }
    changes.insert(DefaultsKey::notchDefaultProfileInitialized, true);
    defaults.applyChanges(changes);
}

void migrateLiquidGlassIsland(UserDefaults& defaults, const std::optional<QString>& domainName) {
    if (!domainName || defaults.isStored(DefaultsKey::notchLiquidGlassEnabled))
        return;
    defaults.setValue(DefaultsKey::notchLiquidGlassEnabled,
                      storedBool(defaults, DefaultsKey::liquidGlassEnabled).value_or(false));
}

void migrateFanControlVisibility(UserDefaults& defaults) {
    if (const std::optional<bool> shown = storedBool(defaults, DefaultsKey::monitorShowFanControlBeta)) {
        if (!defaults.isStored(DefaultsKey::panelShowFanControl))
            defaults.setValue(DefaultsKey::panelShowFanControl, *shown);
        const QString fanControlKey = DefaultsKey::featureAvailable(AppFeature::fanControl);
        if (*shown && !defaults.isStored(fanControlKey))
            defaults.setValue(fanControlKey, true);
    }
    defaults.removeValue(DefaultsKey::monitorShowFanControlBeta);
}

void migrateScrollInverterAxes(UserDefaults& defaults) {
    if (defaults.isStored(DefaultsKey::scrollInverterHorizontalEnabled))
        return;
    defaults.setValue(DefaultsKey::scrollInverterHorizontalEnabled,
                      storedBool(defaults, DefaultsKey::scrollInverterEnabled).value_or(false));
}

void migrateWhatsAppDownloadsEnabled(UserDefaults& defaults) {
    if (defaults.isStored(DefaultsKey::whatsAppDownloadsEnabled))
        return;
    if (storedBool(defaults, DefaultsKey::whatsAppDownloadsAutomaticEnabled).value_or(false) ||
        storedBool(defaults, DefaultsKey::whatsAppOrganizerEnabled).value_or(false))
        defaults.setValue(DefaultsKey::whatsAppDownloadsEnabled, true);
}

void migrateBatteryTemperatureVisibility(UserDefaults& defaults) {
    if (defaults.isStored(DefaultsKey::monitorPwrTemperature))
        return;
    defaults.setValue(DefaultsKey::monitorPwrTemperature,
                      storedBool(defaults, DefaultsKey::monitorSysTemps).value_or(true));
}

void migrateSwitcherPreviewSize(UserDefaults& defaults) {
    if (defaults.isStored(DefaultsKey::switcherPreviewSize))
        return;
    defaults.setValue(DefaultsKey::switcherPreviewSize,
                      storedString(defaults, DefaultsKey::previewSize).value_or(QStringLiteral("normal")));
}

// ---------------------------------------------------------------------------------------------
// After registration

void activateBetaChannelIfRunningBeta(UserDefaults& defaults, const QString& version, bool isBeta) {
    const QString lower = version.toLower();
    const bool preRelease = isBeta || lower.contains(QLatin1String("-beta")) || lower.contains(QLatin1String("-rc")) ||
                            lower.contains(QLatin1String("-alpha"));
    if (!preRelease)
        return;
    const QString marker = QStringLiteral("betaChannelActivatedFor.") + version;
    if (defaults.boolValue(marker))
        return;
    defaults.applyChanges({{marker, true}, {DefaultsKey::includeBetaUpdates, true}});
}

void migrateLegacyKeyboardDebounceWindow(UserDefaults& defaults) {
    const std::optional<qint64> window = integerObject(defaults, DefaultsKey::keyboardDebounceWindowMs);
    if (!window || (*window != 30 && *window != 10))
        return;
    if (defaults.boolValue(DefaultsKey::keyboardDebounceEnabled))
        return;
    if (!defaults.stringValue(DefaultsKey::keyboardDebounceKeyWindows).value_or(QString()).isEmpty())
        return;
    defaults.setValue(DefaultsKey::keyboardDebounceWindowMs, defaultKeyboardDebounceWindowMs);
}

void migrateUtilityOrderForScreenshot(UserDefaults& defaults) {
    const std::optional<QString> stored = defaults.stringValue(DefaultsKey::panelUtilityOrder);
    if (!stored)
        return;
    const QStringList order = splitStoredList(*stored);
    if (order.contains(QLatin1String("screenshot")))
        return;
    defaults.setValue(DefaultsKey::panelUtilityOrder, joined(QStringList{QStringLiteral("screenshot")} + order));
}

QStringList utilityOrderWithAppUpdates(const QString& storedOrder) {
    QStringList order = splitStoredList(storedOrder);
    const QString appUpdates = QStringLiteral("appUpdates");
    if (order.contains(appUpdates))
        return order;
    const qsizetype cleaner = order.indexOf(QLatin1String("cleaner"));
    if (cleaner >= 0)
        order.insert(cleaner, appUpdates);
    else
        order.insert(order.isEmpty() ? 0 : 1, appUpdates);
    return order;
}

void migrateUtilityOrderForAppUpdates(UserDefaults& defaults) {
    if (const std::optional<QString> stored = defaults.stringValue(DefaultsKey::panelUtilityOrder))
        defaults.setValue(DefaultsKey::panelUtilityOrder, joined(utilityOrderWithAppUpdates(*stored)));
}

void migrateScreenshotOpenEditorDirectly(UserDefaults& defaults) {
    if (!defaults.boolValue(DefaultsKey::screenshotOpenEditorDirectly))
        return;
    defaults.setValue(DefaultsKey::screenshotOpenEditorDirectly, false);
    // The empty action is "none"; opening the editor directly meant "edit".
    if (defaults.stringValue(DefaultsKey::screenshotDefaultAction).value_or(QString()).isEmpty())
        defaults.setValue(DefaultsKey::screenshotDefaultAction, QStringLiteral("edit"));
}

void migrateSilentHeadphonesDisconnectVolume(UserDefaults& defaults) {
    const std::optional<qint64> percent = integerObject(defaults, DefaultsKey::mixerHeadphonesDisconnectVolumePercent);
    if (percent && *percent <= 9)
        defaults.setValue(DefaultsKey::mixerHeadphonesDisconnectVolumePercent,
                          defaultMixerHeadphonesDisconnectVolumePercent);
}

void migrateSwitcherWindowlessFinder(UserDefaults& defaults) {
    // The former switch is registered as true; a stored false becomes the "off" choice of the
    // setting that replaced it.
    if (defaults.boolValue(DefaultsKey::switcherShowWindowlessFinder))
        return;
    defaults.applyChanges({{DefaultsKey::switcherShowWindowlessFinder, true},
                           {DefaultsKey::switcherWindowlessApps, QStringLiteral("off")}});
}

void recheckBrightnessDDCWriteOnlyPaths(UserDefaults& defaults) {
    if (defaults.boolValue(DefaultsKey::brightnessDDCWriteOnlyPathsRechecked))
        return;
    defaults.applyChanges({{DefaultsKey::brightnessDDCWriteOnlyPathsRechecked, true}},
                          {DefaultsKey::brightnessDDCWriteOnlyPaths});
}

void hideScratchpadControlOnce(UserDefaults& defaults) {
    if (defaults.boolValue(DefaultsKey::notchScratchpadControlHidden))
        return;
    defaults.setValue(DefaultsKey::notchScratchpadControlHidden, true);
    const std::optional<QString> hidden = defaults.stringValue(DefaultsKey::notchHiddenControls);
    if (!hidden)
        return;
    QStringList controls = splitStoredList(*hidden);
    if (controls.contains(QLatin1String("scratchpad")))
        return;
    controls.append(QStringLiteral("scratchpad"));
    defaults.setValue(DefaultsKey::notchHiddenControls, joined(controls));
}

} // namespace Defaults
