#include "core/settingsbackup/SettingsBackupSupport.h"

#include "core/apps/MouseAppExceptionSupport.h"
#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "core/settingsbackup/PortableSettings.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <cmath>

using platform::Plist::Type;
using platform::Plist::typeOf;

namespace SettingsBackupSupport {

namespace {

const QString availabilityPrefix = QStringLiteral("featureAvailable.");

QSet<QString> setOf(std::initializer_list<const char*> keys) {
    QSet<QString> set;
    for (const char* key : keys)
        set.insert(QString::fromLatin1(key));
    return set;
}

// --- value types

bool isInteger(const QVariant& value) { return typeOf(value) == Type::Int; }

bool isNumber(const QVariant& value) {
    return typeOf(value) == Type::Int || (typeOf(value) == Type::Double && std::isfinite(value.toDouble()));
}

bool isListOf(const QVariant& value, const std::function<bool(const QVariant&)>& element) {
    if (typeOf(value) != Type::Array)
        return false;
    const QVariantList list = value.toList();
    return std::all_of(list.begin(), list.end(), element);
}

bool isMapOf(const QVariant& value, const std::function<bool(const QVariant&)>& element) {
    if (typeOf(value) != Type::Dictionary)
        return false;
    const QVariantMap map = value.toMap();
    return std::all_of(map.begin(), map.end(), element);
}

bool isText(const QVariant& value) { return typeOf(value) == Type::String; }

std::optional<QString> textOf(const QVariant& value) {
    return isText(value) ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<QStringList> textsOf(const QVariant& value) {
    return isListOf(value, isText) ? std::optional<QStringList>(value.toStringList()) : std::nullopt;
}

// Whether `value` is of the type the key table names with `word`. Registered Data keys take any
// value; an unregistered Data key takes bytes only.
bool hasDeclaredType(const QString& word, bool registered, const QVariant& value) {
    if (word == u"Bool")
        return typeOf(value) == Type::Bool;
    if (word == u"Int")
        return isInteger(value);
    if (word == u"Double")
        return isNumber(value);
    if (word == u"String")
        return isText(value);
    if (word == u"String list")
        return isListOf(value, isText);
    if (word == u"String map")
        return isMapOf(value, isText);
    if (word == u"Int list")
        return isListOf(value, isInteger);
    if (word == u"String-to-Double map")
        return isMapOf(value, isNumber);
    if (word == u"list")
        return typeOf(value) == Type::Array;
    if (word == u"dictionary")
        return typeOf(value) == Type::Dictionary;
    if (word == u"Data")
        return registered || typeOf(value) == Type::Data;
    return false;
}

struct DeclaredType {
    QString word;
    bool registered = false;
};

const QHash<QString, DeclaredType>& declaredTypes() {
    static const QHash<QString, DeclaredType> types = [] {
        QHash<QString, DeclaredType> map;
        for (const DefaultsKeyInfo& info : Defaults::allKeys())
            map.insert(info.key, {info.type, info.registered});
        return map;
    }();
    return types;
}

bool isAvailabilityKey(const QString& key) {
    return key.startsWith(availabilityPrefix) && appFeatureFromRaw(key.mid(availabilityPrefix.size()));
}

bool isIslandKey(const QString& key) {
    if (key.startsWith(u"notch") || key == DefaultsKey::panelControlNotch)
        return true;
    if (!key.startsWith(availabilityPrefix))
        return false;
    const auto feature = appFeatureFromRaw(key.mid(availabilityPrefix.size()));
    return feature && group(*feature) == FeatureGroup::dynamicIsland;
}

QSet<QString> dynamicIslandKeys(const QSet<QString>& keys) {
    QSet<QString> island;
    for (const QString& key : keys) {
        if (isIslandKey(key))
            island.insert(key);
    }
    return island;
}

// --- portability rules: each changes only its own keys, and only when they hold the expected type

void portableNotchDisplay(QVariantMap& settings) {
    const auto display = textOf(settings.value(DefaultsKey::notchDisplay));
    static const QStringList known{QStringLiteral("automatic"), QStringLiteral("builtIn"), QStringLiteral("main")};
    if (display && !known.contains(*display))
        settings.insert(DefaultsKey::notchDisplay, QStringLiteral("automatic"));
}

// What the feature areas registered for the values only they understand.
void portableFeatureSettings(QVariantMap& settings) {
    for (const PortableSettingsRule& rule : PortableSettings::rules()) {
        if (rule.makePortable)
            rule.makePortable(settings);
    }
}

void withoutPathIdentities(QVariantMap& settings, const QString& key) {
    const auto list = textsOf(settings.value(key));
    if (!list)
        return;
    QVariantList kept;
    for (const QString& identity : *list) {
        if (!MouseAppExceptionSupport::isExecutablePathIdentity(identity))
            kept.append(identity);
    }
    if (kept.size() != list->size())
        settings.insert(key, kept);
}

void portableMouseExceptions(QVariantMap& settings) {
    for (const QString& key : mouseExceptionKeys())
        withoutPathIdentities(settings, key);
}

void portableWindowLayoutIgnoredApps(QVariantMap& settings) {
    withoutPathIdentities(settings, DefaultsKey::windowLayoutIgnoredApps);
}

std::optional<qint64> versionFromText(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!decimal.match(trimmed).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

const QSet<QString>& unregisteredPreferenceKeys() {
    static const QSet<QString> keys = setOf({
        "autoQuitEnabled", "shelfEnabled", "finderCutPasteEnabled", "textSnippets", "radialMenuItems",
        "radialMenuProfiles", "commandBarLinks", "commandBarRowShortcuts", "appLanguage", "appVolumes",
        "appOutputDevices", "mixerHiddenApps", "preferredInputDevice", "soundOutputSwitcherDeviceUIDs", "menuBarCPU",
        "menuBarGPU", "menuBarMemory", "menuBarNetwork", "menuBarBattery", "menuBarPower", "panelSectionOrder",
        "panelUtilityOrder", "panelControlOrder", "panelToggleOrder", "panelSystemOrder", "panelNetworkOrder",
        "panelDiskOrder", "panelPowerOrder", "panelCollapsedSections", "quickLauncherItemOrder",
        "notchQuickAccessSide", "notchQuickAccessSecond", "notchQuickAccessThird", "systemShortcutTakeOverKeys",
        "hasOnboarded", "onboardingStep", "featuresOnboardingVersion", "lastUpdateIntroVersion",
        "supportUpdateIntroVersion", "updateHighlightsSeenVersion", "brightnessUpdatePromptState",
        "panelCollapsedResetVersion",
    });
    return keys;
}

const QSet<QString>& machineStateKeys() {
    static const QSet<QString> keys = setOf({
        "dockPreviewRestoreAutohide", "bluetoothSleepRestorePending", "micMuteActive", "micMuteSavedVolume",
        "micMuteSavedVolumes", "micMuteSavedChannelVolumes", "micMuteMutedDevices", "cleanerLastAutoRun",
        "appUpdatesLastCheck", "appUpdatesLastCount", "appUpdatesNotifiedIDs", "cleanerLastAutoFreed",
        "cleanerLastAutoFailed", "whatsAppDownloadsAutomaticStartDate", "whatsAppDownloadsLastAutoRun",
        "whatsAppDownloadsLastCleanup", "whatsAppDownloadsLastCleanupCount", "whatsAppDownloadsLastCleanupBytes",
        "whatsAppDownloadsLastCleanupFailed", "whatsAppDownloadsLastCleanupAutomatic", "whatsAppDownloadsExclusions",
        "whatsAppDownloadsAccessConfirmed", "whatsAppOrganizerDestinationPath", "whatsAppOrganizerRecords",
        "whatsAppOrganizerUndoTransaction", "whatsAppOrganizerLastRun", "whatsAppOrganizerLastMoved",
        "whatsAppOrganizerLastDuplicates", "whatsAppOrganizerLastFailed", "commandBarUsage", "commandBarQueryHabits",
        "commandBarFileScopes", "notchDownloadsFolderBookmark", "wallpaperOwnBookmarks", "wallpaperExcludedOwnPaths",
        "mediaImageWatermarkLogoPath", "simulateUpdate", "updateShowcaseIntroVersion", "updateShowcaseMediaOverride",
        "unifiedScreenCaptureShortcutMigrated", "restoredScreenCaptureShortcutsMigrated",
        "orphanedCaptureShortcutMigrated", "settingsWindowWidth", "settingsWindowHeight",
        "clipboardHistoryWindowWidth", "clipboardHistoryWindowHeight", "screenshotLoupeLastZoom",
        "screenshotSharingDeveloperEndpoint", "recorderSystemAudioTapVerified", "fanControlRecoveryNeeded",
        "fanControlHelperVersion", "fanControlResumeConfiguration", "switcherNativeHotkeysSuppressed",
        "systemShortcutsSuppressed", "brightnessDDCWriteOnlyPaths", "brightnessDDCWriteOnlyPathsRechecked",
        "brightnessForcedSoftwarePaths", "brightnessExtendedDimmingPaths",
    });
    return keys;
}

QSet<QString> exportKeys() {
    QSet<QString> keys;
    for (auto it = Defaults::registeredDefaults().keyBegin(); it != Defaults::registeredDefaults().keyEnd(); ++it)
        keys.insert(*it);
    const QVariantMap availability = availabilityDefaults();
    for (auto it = availability.keyBegin(); it != availability.keyEnd(); ++it)
        keys.insert(*it);
    keys.unite(unregisteredPreferenceKeys());
    keys.subtract(machineStateKeys());
    return keys;
}

const QStringList& mouseExceptionKeys() {
    static const QStringList keys{
        DefaultsKey::smoothScrollExceptions,   DefaultsKey::scrollInverterExceptions,
        DefaultsKey::focusFollowsMouseExceptions, DefaultsKey::mouseNavigationExceptions,
        DefaultsKey::mouseButtonExceptions,    DefaultsKey::middleClickExceptions,
        DefaultsKey::superKeyExceptions,
    };
    return keys;
}

QVariantMap payload(const QString& appVersion, const std::function<QVariant(const QString&)>& valueFor) {
    QVariantMap settings;
    for (const QString& key : exportKeys()) {
        const QVariant value = valueFor(key);
        if (value.isValid())
            settings.insert(key, value);
    }
    portableNotchDisplay(settings);
    portableFeatureSettings(settings);
    portableMouseExceptions(settings);
    portableWindowLayoutIgnoredApps(settings);
    return QVariantMap{
        {formatVersionKey, formatVersion},
        {appVersionKey, appVersion},
        {settingsKey, settings},
    };
}

std::optional<qint64> formatVersionFrom(const QVariantMap& root) {
    const QVariant version = root.value(formatVersionKey);
    switch (typeOf(version)) {
    case Type::Int:
        return version.toLongLong();
    case Type::Double: {
        // Only a whole number counts: 1.0 is version 1, 1.5 is no version at all.
        const double number = version.toDouble();
        if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) >= 0x1p63)
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    case Type::String:
        return versionFromText(version.toString());
    default:
        return std::nullopt;
    }
}

std::optional<QVariantMap> sanitizedSettings(const QVariantMap& root) {
    if (root.isEmpty() || formatVersionFrom(root) != formatVersion)
        return std::nullopt;
    const QVariant file = root.value(settingsKey);
    if (typeOf(file) != Type::Dictionary)
        return std::nullopt;

    const QSet<QString> keys = exportKeys();
    const QVariantMap entries = file.toMap();
    QVariantMap settings;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (keys.contains(it.key()) && valueLooksRight(it.key(), it.value()))
            settings.insert(it.key(), it.value());
    }
    portableFeatureSettings(settings);
    portableMouseExceptions(settings);
    portableWindowLayoutIgnoredApps(settings);
    portableNotchDisplay(settings);
    return settings;
}

bool valueLooksRight(const QString& key, const QVariant& value) {
    if (key == DefaultsKey::notchQuickAccessSide || key == DefaultsKey::notchQuickAccessSecond ||
        key == DefaultsKey::notchQuickAccessThird)
        return isText(value);
    if (isAvailabilityKey(key))
        return typeOf(value) == Type::Bool;
    const auto declared = declaredTypes().constFind(key);
    if (declared == declaredTypes().constEnd())
        return false;
    return hasDeclaredType(declared->word, declared->registered, value);
}

bool omitsDynamicIslandSettings(const QVariantMap& settings) {
    const QSet<QString> keys = exportKeys();
    for (auto it = settings.keyBegin(); it != settings.keyEnd(); ++it) {
        if (isIslandKey(*it) && keys.contains(*it))
            return false;
    }
    return true;
}

QSet<QString> keysToClear(const QVariantMap& settings) {
    QSet<QString> keys = exportKeys();
    if (omitsDynamicIslandSettings(settings))
        keys.subtract(dynamicIslandKeys(keys));
    return keys;
}

QStringList pathIdentities(const QStringList& list) {
    QStringList paths;
    for (const QString& identity : list) {
        if (MouseAppExceptionSupport::isExecutablePathIdentity(identity))
            paths.append(identity);
    }
    return paths;
}

QStringList restoredExceptionList(const QStringList& restored, const QStringList& carried) {
    QStringList list = restored;
    for (const QString& identity : carried) {
        if (!restored.contains(identity))
            list.append(identity);
    }
    return list;
}

} // namespace SettingsBackupSupport
