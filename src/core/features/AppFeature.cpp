#include "core/features/AppFeature.h"

#include "core/features/AppFeatureRecords_p.h"
#include "core/features/FeatureAreaRules.h"
#include "core/features/FeatureKeys.h"
#include "core/features/FeatureSettingsReaders.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QHash>
#include <QtCore/QStringView>
#include <algorithm>

using AppFeatureRecords::record;

namespace {

bool contains(const QList<AppPermission>& list, AppPermission permission) { return list.contains(permission); }

// An island page counts as shown while the island is on and the page's module word is not one of
// the comma-separated items of "notchHiddenModules" (items compared whole, empty ones dropped).
bool isIslandPageShown(const QString& moduleWord, const FeatureSettingsReaders& readers) {
    if (!readers.isAvailable(AppFeature::notch) || !readers.boolFor(FeatureKeys::notchEnabled))
        return false;
    const QString hidden = readers.stringFor(FeatureKeys::notchHiddenModules).value_or(QString());
    return !hidden.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(moduleWord);
}

bool isMusicModuleHidden(const FeatureSettingsReaders& readers) {
    const QString hidden = readers.stringFor(FeatureKeys::notchHiddenModules).value_or(QString());
    return hidden.split(QLatin1Char(','), Qt::SkipEmptyParts).contains(QStringLiteral("music"));
}

bool cleanerNotifies(const FeatureSettingsReaders& readers) {
    const QString schedule = readers.stringFor(FeatureKeys::cleanerScheduleFrequency).value_or(QStringLiteral("off"));
    if (schedule != QStringLiteral("off") && readers.boolFor(FeatureKeys::cleanerScheduleNotify))
        return true;
    return readers.boolFor(FeatureKeys::whatsAppDownloadsEnabled) &&
           (readers.boolFor(FeatureKeys::whatsAppDownloadsAutomaticEnabled) ||
            readers.boolFor(FeatureKeys::whatsAppOrganizerEnabled)) &&
           readers.boolFor(FeatureKeys::whatsAppDownloadsNotify);
}

// The further condition some features put on relying on a permission; pairs not listed need none.
bool refinementHolds(AppFeature feature, AppPermission permission, const FeatureSettingsReaders& readers) {
    const FeatureAreaRules& rules = FeatureAreaRules::shared();
    const auto on = [&readers](const QString& key) { return readers.boolFor(key); };
    using P = AppPermission;
    switch (feature) {
    case AppFeature::switcher:
        return permission != P::screenRecording || !on(FeatureKeys::switcherSimpleMode);
    case AppFeature::mixer:
        return permission != P::accessibility || on(FeatureKeys::preciseVolumeRollerEnabled);
    case AppFeature::keepAwake:
        return permission != P::accessibility || on(FeatureKeys::keepAwakeMouseJiggleEnabled);
    case AppFeature::brightness:
        return permission != P::accessibility || on(FeatureKeys::brightnessKeysEnabled) ||
               on(FeatureKeys::brightnessOSDEnabled);
    case AppFeature::cleaner:
        if (permission == P::notifications)
            return cleanerNotifies(readers);
        if (permission == P::filesAndFolders)
            return on(FeatureKeys::whatsAppDownloadsEnabled);
        return true;
    case AppFeature::appUpdates:
        return permission != P::notifications ||
               (rules.partEnabled(AppFeature::appUpdates, readers.stringFor(FeatureKeys::appUpdatesCheckFrequency), false) &&
                on(FeatureKeys::appUpdatesNotify));
    case AppFeature::radialMenu:
        return permission != P::accessibility || rules.needsAccessibility(AppFeature::radialMenu, readers, false);
    case AppFeature::screenRecorder:
        if (permission == P::microphone)
            return on(FeatureKeys::recorderMicrophone);
        if (permission == P::audioCapture)
            return on(FeatureKeys::recorderSystemAudio);
        return true;
    case AppFeature::notch:
        if (permission == P::automationPlayback)
            return !isMusicModuleHidden(readers);
        if (permission == P::accessibility) {
            return (on(FeatureKeys::notchVolume) && readers.isAvailable(AppFeature::mixer)) ||
                   (on(FeatureKeys::notchKeyboardLight) && readers.isAvailable(AppFeature::brightness)) ||
                   (on(FeatureKeys::notchBrightness) && readers.isAvailable(AppFeature::brightness) &&
                    on(FeatureKeys::brightnessControlEnabled)) ||
                   (on(FeatureKeys::notchClipboardWindow) && readers.isAvailable(AppFeature::clipboardHistory));
        }
        return true;
    case AppFeature::notchCalendar:
        return permission != P::calendar || isIslandPageShown(QStringLiteral("calendar"), readers);
    case AppFeature::notchNotifications:
        return permission != P::accessibility || isIslandPageShown(QStringLiteral("notifications"), readers);
    case AppFeature::notchLiveEqualizer:
        return permission != P::audioCapture || isIslandPageShown(QStringLiteral("music"), readers);
    case AppFeature::notchDownloads:
        return permission != P::filesAndFolders || (isIslandPageShown(QStringLiteral("downloads"), readers) &&
                                                    readers.dataFor(FeatureKeys::notchDownloadsFolderBookmark));
    case AppFeature::monitorCPU:
        return permission != P::notifications || on(FeatureKeys::monitorAlertCPU) ||
               on(FeatureKeys::monitorAlertCPUTemperature);
    case AppFeature::monitorMemory:
        return permission != P::notifications || on(FeatureKeys::monitorAlertMemory);
    case AppFeature::monitorDisk:
        return permission != P::notifications || on(FeatureKeys::monitorAlertDisk);
    case AppFeature::monitorPower:
        return permission != P::notifications || on(FeatureKeys::monitorAlertBattery) ||
               on(FeatureKeys::monitorAlertBatteryTemperature);
    default:
        return true;
    }
}

std::function<bool(const QString&)> boolReader(const platform::UserDefaults& defaults) {
    return [&defaults](const QString& key) { return defaults.boolValue(key); };
}

} // namespace

QString rawValue(AppFeature feature) { return QStringView(record(feature).raw).toString(); }

std::optional<AppFeature> appFeatureFromRaw(const QString& raw) {
    static const QHash<QString, AppFeature> byRaw = [] {
        QHash<QString, AppFeature> map;
        for (AppFeature feature : allAppFeatures)
            map.insert(rawValue(feature), feature);
        return map;
    }();
    const auto found = byRaw.constFind(raw);
    if (found == byRaw.constEnd())
        return std::nullopt;
    return *found;
}

bool defaultAvailability(AppFeature feature) { return record(feature).installedByDefault; }

QString availabilityKey(AppFeature feature) {
    // Same form as DefaultsKey::featureAvailable(), which lives in the settings library above this one.
    return QStringLiteral("featureAvailable.") + rawValue(feature);
}

QVariantMap availabilityDefaults() {
    QVariantMap defaults;
    for (AppFeature feature : allAppFeatures)
        defaults.insert(availabilityKey(feature), defaultAvailability(feature));
    return defaults;
}

bool isAvailable(AppFeature feature, const platform::UserDefaults& defaults) {
    const QVariant stored = defaults.object(availabilityKey(feature));
    return stored.typeId() == QMetaType::Bool ? stored.toBool() : defaultAvailability(feature);
}

FeatureGroup group(AppFeature feature) { return record(feature).group; }

QList<AppFeature> features(FeatureGroup wanted) {
    QList<AppFeature> list;
    for (AppFeature feature : allAppFeatures) {
        if (group(feature) == wanted)
            list.append(feature);
    }
    return list;
}

QList<AppFeature> dynamicIslandExtensions() {
    QList<AppFeature> list = features(FeatureGroup::dynamicIsland);
    list.removeAll(AppFeature::notch);
    return list;
}

QList<AppFeature> initialInstallGroup(AppFeature feature) {
    QList<AppFeature> list{feature};
    if (feature == AppFeature::notch)
        list += dynamicIslandExtensions();
    return list;
}

QString symbolName(AppFeature feature, const platform::UserDefaults& defaults) {
    return symbolName(feature, defaults.stringValue(FeatureKeys::superKeySource));
}

QString symbolName(AppFeature feature, const std::optional<QString>& storedSuperKeySource) {
    if (const char16_t* symbol = record(feature).symbol)
        return QStringView(symbol).toString();
    return FeatureAreaRules::shared().symbol(feature, storedSuperKeySource, QStringLiteral("capslock"));
}

bool isBeta(AppFeature feature) { return record(feature).isBeta; }

bool isHardwareSupported(AppFeature feature) {
    return feature != AppFeature::fanControl || FeatureAreaRules::shared().isHardwareSupported(feature, false);
}

bool hasServices(AppFeature feature) { return record(feature).hasServices; }

QStringList enabledKeys(AppFeature feature) {
    const auto& row = record(feature);
    QStringList keys;
    for (std::size_t index = 0; index < row.enablingKeyCount; ++index)
        keys.append(QStringView(row.enablingKeys[index]).toString());
    return keys;
}

void enableOnFirstInstall(AppFeature feature, platform::UserDefaults& defaults, const QVariantMap& savedValues) {
    const QStringList decidingKeys =
        feature == AppFeature::windowLayout
            ? QStringList{FeatureKeys::windowLayoutShortcutsEnabled, FeatureKeys::windowDirectionalEnabled,
                          FeatureKeys::pointerDisplayEnabled, FeatureKeys::windowEdgeSnapEnabled,
                          FeatureKeys::windowGestureEnabled}
            : enabledKeys(feature);
    for (const QString& key : decidingKeys) {
        if (savedValues.contains(key))
            return;
    }

    // The equalizer's switch stays off; the audio priority gets both of its lists; every other
    // feature its first switch.
    QStringList switchOn;
    if (feature == AppFeature::notchLiveEqualizer)
        switchOn = {};
    else if (feature == AppFeature::audioPriority)
        switchOn = enabledKeys(feature);
    else if (feature == AppFeature::windowLayout)
        switchOn = {FeatureKeys::windowLayoutShortcutsEnabled};
    else if (!enabledKeys(feature).isEmpty())
        switchOn = {enabledKeys(feature).first()};
    for (const QString& key : switchOn)
        defaults.setValue(key, true);
}

QList<AppPermission> permissions(AppFeature feature) {
    const auto& row = record(feature);
    return QList<AppPermission>(row.permissions.begin(), row.permissions.begin() + row.permissionCount);
}

QList<AppPermission> onboardingPermissions(AppFeature feature) {
    switch (feature) {
    case AppFeature::mixer:
    case AppFeature::micMute:
    case AppFeature::musicBlock:
    case AppFeature::keepAwake:
    case AppFeature::brightness:
    case AppFeature::quickToggles:
    case AppFeature::cleaner:
    case AppFeature::uninstaller:
    case AppFeature::homebrew:
    case AppFeature::appUpdates:
    case AppFeature::cameraPreview:
    case AppFeature::radialMenu:
        return {};
    default:
        break;
    }
    QList<AppPermission> asked;
    for (AppPermission permission : permissions(feature)) {
        if (permission == AppPermission::accessibility || permission == AppPermission::screenRecording)
            asked.append(permission);
    }
    return asked;
}

bool monitorsPermissionChanges(AppFeature feature, const platform::UserDefaults& defaults) {
    return monitorsPermissionChanges(feature, defaults.stringValue(FeatureKeys::windowEdgeSnapDisabledZones),
                                     boolReader(defaults));
}

bool monitorsPermissionChanges(AppFeature feature, const std::optional<QString>& edgeSnapDisabledZones,
                               const std::function<bool(const QString&)>& boolFor) {
    switch (record(feature).watchesPermissionChanges) {
    case AppFeatureRecords::Watching::no:
        return false;
    case AppFeatureRecords::Watching::yes:
        return true;
    case AppFeatureRecords::Watching::byRule:
        break;
    }
    // Only the window layout decides by its settings: it follows permissions while a part of it
    // that needs them is on.
    if (boolFor(FeatureKeys::windowLayoutShortcutsEnabled) || boolFor(FeatureKeys::windowGestureEnabled))
        return true;
    if (boolFor(FeatureKeys::windowEdgeSnapEnabled))
        return FeatureAreaRules::shared().partEnabled(AppFeature::windowLayout, edgeSnapDisabledZones, true);
    return false;
}

FeatureSettingsReaders FeatureSettingsReaders::of(const platform::UserDefaults& defaults) {
    return {
        [&defaults](AppFeature feature) { return ::isAvailable(feature, defaults); },
        [&defaults](const QString& key) { return defaults.boolValue(key); },
        [&defaults](const QString& key) { return defaults.stringValue(key); },
        [&defaults](const QString& key) { return defaults.dataValue(key); },
    };
}

QList<AppFeature> activeFeatures(AppPermission permission, const platform::UserDefaults& defaults) {
    return activeFeatures(permission, FeatureSettingsReaders::of(defaults));
}

QList<AppFeature> activeFeatures(AppPermission permission, const FeatureSettingsReaders& readers) {
    QList<AppFeature> active;
    for (AppFeature feature : allAppFeatures) {
        if (!contains(permissions(feature), permission) || !readers.isAvailable(feature))
            continue;
        const QStringList keys = enabledKeys(feature);
        if (!keys.isEmpty() && std::none_of(keys.begin(), keys.end(), readers.boolFor))
            continue;
        if (refinementHolds(feature, permission, readers))
            active.append(feature);
    }
    return active;
}

const QList<std::pair<QString, AppFeature>>& monitorAlertPairs() {
    static const QList<std::pair<QString, AppFeature>> pairs = {
        {FeatureKeys::monitorAlertCPU, AppFeature::monitorCPU},
        {FeatureKeys::monitorAlertCPUTemperature, AppFeature::monitorCPU},
        {FeatureKeys::monitorAlertBatteryTemperature, AppFeature::monitorPower},
        {FeatureKeys::monitorAlertMemory, AppFeature::monitorMemory},
        {FeatureKeys::monitorAlertDisk, AppFeature::monitorDisk},
        {FeatureKeys::monitorAlertBattery, AppFeature::monitorPower},
    };
    return pairs;
}

bool anyMonitorAlertEnabled(const std::function<bool(AppFeature)>& isAvailable,
                            const std::function<bool(const QString&)>& boolFor) {
    for (const auto& [key, feature] : monitorAlertPairs()) {
        if (boolFor(key) && isAvailable(feature))
            return true;
    }
    return false;
}

FeatureEnergyProfile energyProfile(AppFeature feature, const platform::UserDefaults& defaults) {
    if (const auto fixed = record(feature).energy)
        return *fixed;
    const FeatureAreaRules& rules = FeatureAreaRules::shared();
    switch (feature) {
    case AppFeature::mixer:
        return defaults.boolValue(FeatureKeys::preciseVolumeRollerEnabled) ? FeatureEnergyProfile::keyboard
                                                                            : FeatureEnergyProfile::idle;
    case AppFeature::windowLayout: {
        const bool snaps = defaults.boolValue(FeatureKeys::windowEdgeSnapEnabled) &&
                           rules.partEnabled(feature, defaults.stringValue(FeatureKeys::windowEdgeSnapDisabledZones), true);
        return defaults.boolValue(FeatureKeys::windowGestureEnabled) || snaps ? FeatureEnergyProfile::pointer
                                                                               : FeatureEnergyProfile::idle;
    }
    case AppFeature::appUpdates:
        return rules.partEnabled(feature, defaults.stringValue(FeatureKeys::appUpdatesCheckFrequency), false)
                   ? FeatureEnergyProfile::periodic
                   : FeatureEnergyProfile::idle;
    case AppFeature::radialMenu:
        return rules.listensToPointer(feature, FeatureSettingsReaders::of(defaults), false)
                   ? FeatureEnergyProfile::mouse
                   : FeatureEnergyProfile::idle;
    default:
        return FeatureEnergyProfile::idle;
    }
}
