#pragma once

#include "core/settings/DefaultsKey.h"
#include "core/settings/DefaultsTable.h"
#include "platform/settings/UserDefaults.h"

#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <array>
#include <optional>

// Start-up registration of the settings, the one-time migrations of older stored forms, and the
// allowed values of the fixed-choice settings with their sanitizers.
namespace Defaults {

// ---------------------------------------------------------------------------------------------
// Registration

struct RegistrationContext {
    // The running version ("2.16.0-RC1"); a pre-release version switches the beta channel on once.
    QString version;
    // Whether this build counts as a pre-release even when its version text does not say so.
    bool isBeta = false;
    // The identifier of the domain whose stored values the island and temperature steps inspect;
    // the store passed alongside is that domain. Without one those steps are skipped.
    std::optional<QString> domainName;
};

// Brings older stored forms up to date, registers every default, switches the beta channel on
// for a pre-release and applies the one-time corrections, in that order. The stored changes of
// one run reach the store as one batch at the end. Running it again changes nothing the previous
// run settled.
void registerDefaults(platform::UserDefaults& defaults, const RegistrationContext& context);

// The same on the standard store, with the main bundle's identifier as domain name; for the
// process entry, which passes the application's version and whether it is a pre-release.
void registerStandard(const QString& version, bool isBeta);

// The main bundle's identifier; nothing when it has none.
std::optional<QString> mainDomainName();

// ---------------------------------------------------------------------------------------------
// Migrations that look at stored values only (run before registration)

void migrateExistingNotchDefaults(platform::UserDefaults& defaults,
                                  const std::optional<QString>& domainName = mainDomainName());
void migrateLiquidGlassIsland(platform::UserDefaults& defaults,
                              const std::optional<QString>& domainName = mainDomainName());
void migrateFanControlVisibility(platform::UserDefaults& defaults);
void migrateScrollInverterAxes(platform::UserDefaults& defaults);
void migrateWhatsAppDownloadsEnabled(platform::UserDefaults& defaults);
void migrateBatteryTemperatureVisibility(platform::UserDefaults& defaults);
void migrateSwitcherPreviewSize(platform::UserDefaults& defaults);

// ---------------------------------------------------------------------------------------------
// Steps that read through the registered defaults (run after registration)

// Turns the beta update channel on once per pre-release version.
void activateBetaChannelIfRunningBeta(platform::UserDefaults& defaults, const QString& version, bool isBeta);
void migrateLegacyKeyboardDebounceWindow(platform::UserDefaults& defaults);
void migrateUtilityOrderForScreenshot(platform::UserDefaults& defaults);
void migrateUtilityOrderForAppUpdates(platform::UserDefaults& defaults);
void migrateScreenshotOpenEditorDirectly(platform::UserDefaults& defaults);
void migrateSilentHeadphonesDisconnectVolume(platform::UserDefaults& defaults);
void migrateSwitcherWindowlessFinder(platform::UserDefaults& defaults);
void recheckBrightnessDDCWriteOnlyPaths(platform::UserDefaults& defaults);
void hideScratchpadControlOnce(platform::UserDefaults& defaults);

// The stored utility order with "appUpdates" placed before the first "cleaner" (second when
// there is none) unless it is already there.
QStringList utilityOrderWithAppUpdates(const QString& storedOrder);

// Shortcut migrations
void migrateLegacySwitcherWindowShortcut(platform::UserDefaults& defaults);
void migrateUnifiedScreenCaptureShortcut(platform::UserDefaults& defaults);
void migrateRestoredScreenCaptureShortcuts(platform::UserDefaults& defaults);
void migrateOrphanedCaptureShortcut(platform::UserDefaults& defaults);

// ---------------------------------------------------------------------------------------------
// Allowed values

// A closed range of integers, both ends included.
struct ClosedRange {
    qint64 lowerBound;
    qint64 upperBound;
    constexpr bool contains(qint64 value) const { return value >= lowerBound && value <= upperBound; }
    constexpr qint64 clamped(qint64 value) const {
        return value < lowerBound ? lowerBound : (value > upperBound ? upperBound : value);
    }
};

inline constexpr std::array<qint64, 7> allowedDurations{0, 15, 30, 60, 120, 240, 480};
inline constexpr std::array<qint64, 5> allowedKeepAwakeMouseJiggleIntervals{1, 2, 5, 10, 15};
inline constexpr std::array<qint64, 5> allowedBatteryLimits{0, 5, 10, 15, 20};
inline constexpr std::array<qint64, 3> allowedMonitorIntervals{1, 2, 5};
inline constexpr std::array<qint64, 8> allowedClipboardHistoryLimits{20, 50, 100, 250, 500, 1000, 10000, 0};

inline constexpr std::array<QStringView, 1> allowedMenuBarPresets{u"dense"};
inline constexpr std::array<QStringView, 2> allowedMenuBarMetricSpacings{u"standard", u"compact"};
inline constexpr std::array<QStringView, 2> allowedMenuBarMetricAppearances{u"values", u"bars"};
inline constexpr std::array<QStringView, 2> allowedMenuBarLabelStyles{u"compact", u"classic"};
inline constexpr std::array<QStringView, 3> allowedMenuBarMemoryStyles{u"dot", u"percent", u"both"};
inline constexpr std::array<QStringView, 2> allowedMonitorMemoryMetrics{u"used", u"app"};
// The window previews and the switcher size a stored value outside this set as "normal".
inline constexpr std::array<QStringView, 4> allowedPreviewSizes{u"small", u"normal", u"large", u"xlarge"};

inline constexpr ClosedRange allowedKeyboardDebounceWindowRange{0, 500};
inline constexpr qint64 keyboardDebounceWindowStep = 1;
inline constexpr qint64 defaultKeyboardDebounceWindowMs = 5;
inline constexpr ClosedRange allowedMouseClickDebounceWindowRange{5, 100};
inline constexpr qint64 defaultMouseClickDebounceWindowMs = 25;
inline constexpr ClosedRange allowedClipboardAutoClearDelayRange{5, 3600};
inline constexpr qint64 defaultClipboardAutoClearDelay = 20;
inline constexpr ClosedRange allowedClipboardMenuBarPreviewLengthRange{5, 50};
inline constexpr qint64 defaultClipboardMenuBarPreviewLength = 20;
inline constexpr qint64 minimumMixerHeadphonesDisconnectVolumePercent = 10;
inline constexpr qsizetype audioPriorityMaxListSize = 64;
inline constexpr QStringView defaultSnippetSoundName = u"Tink";
inline constexpr QStringView finderBundleIdentifier = u"com.apple.finder";
inline constexpr QStringView phoneBundleIdentifier = u"com.apple.mobilephone";
inline constexpr std::array<QStringView, 2> mandatoryAutoQuitExceptionBundleIDs{finderBundleIdentifier,
                                                                               phoneBundleIdentifier};
inline constexpr std::array<QStringView, 15> defaultMenuBarMetricOrder{
    u"cpu", u"cpuTemperature", u"gpu", u"gpuTemperature", u"memory",
    u"battery", u"batteryTime", u"batteryTemperature", u"peripheralBattery", u"network",
    u"diskUsage", u"diskActivity", u"connectedDevices", u"power", u"fanSpeed",
};

// ---------------------------------------------------------------------------------------------
// Sanitizers: pure, never write back. Each gives the value when it is allowed, else the fallback.

qint64 sanitizedDefaultDuration(qint64 minutes);
qint64 sanitizedKeepAwakeMouseJiggleInterval(qint64 minutes);
qint64 sanitizedBatteryLimit(qint64 percent);
qint64 sanitizedMonitorInterval(qint64 seconds);
qint64 sanitizedClipboardHistoryLimit(qint64 entries);
qint64 sanitizedMonitorAlertCooldown(qint64 minutes);
qint64 sanitizedMiddleClickTapFingers(qint64 fingers);
qint64 sanitizedKeyboardDebounceWindow(qint64 milliseconds);
qint64 sanitizedMouseClickDebounceWindow(qint64 milliseconds);
// Clamped into the allowed range rather than replaced.
qint64 sanitizedClipboardAutoClearDelay(qint64 seconds);
qint64 sanitizedClipboardMenuBarPreviewLength(qint64 characters);
qint64 sanitizedMixerHeadphonesDisconnectVolumePercent(qint64 percent);
qint64 sanitizedPercent(qint64 value, qint64 fallback, ClosedRange range);
// An app's volume as a gain (1.0 is 100 %), clamped into 0...2; not finite gives 1.0.
double sanitizedAppVolume(double gain);

QString sanitizedMenuBarPreset(const QString& value);
QString sanitizedMenuBarMetricSpacing(const QString& value);
QString sanitizedMenuBarMetricAppearance(const QString& value);
QString sanitizedMenuBarLabelStyle(const QString& value);
QString sanitizedMenuBarMemoryStyle(const QString& value);
QString sanitizedMonitorMemoryMetric(const QString& value);

// ---------------------------------------------------------------------------------------------
// List cleaners. The first occurrence of an entry is kept, in the order met.

// The entries of a list stored as text: the pieces between commas, empty ones dropped, nothing
// trimmed. Lists are stored joined with "," and no spaces.
QStringList splitStoredList(const QString& text);

// Always a permutation of defaultMenuBarMetricOrder; the old "temperature" stands for the three
// temperature metrics.
QStringList sanitizedMenuBarMetricOrder(const QString& storedOrder);
QStringList sanitizedPanelItemOrder(const QString& storedOrder, const QStringList& defaultOrder);
// App identifiers trimmed, empty and repeated ones dropped; executable paths ("/...") kept as they are.
QStringList sanitizedBundleIdentifierList(const QStringList& identifiers);
// The mandatory exceptions first, then the given ones, cleaned as above.
QStringList sanitizedAutoQuitExceptions(const QStringList& identifiers);
// Volume names trimmed; a name that differs from an earlier one only in case is dropped.
QStringList sanitizedDiskExclusionList(const QStringList& names);

// A device identifier: text, trimmed, non-empty, at most 512 characters, without control
// characters or line breaks; otherwise nothing. In the maps below, when two stored keys clean to
// the same key, the pair whose stored key sorts first is kept.
std::optional<QString> sanitizedAppOutputDeviceUID(const QVariant& value);
std::optional<QString> sanitizedPreferredInputDeviceUID(const QVariant& value);
// App identifier to output device identifier; both sides cleaned as device identifiers.
QMap<QString, QString> sanitizedAppOutputDevices(const QVariantMap& routes);
QStringList sanitizedSoundOutputSwitcherDeviceUIDs(const QVariantList& values);
// At most audioPriorityMaxListSize identifiers.
QStringList sanitizedAudioPriorityUIDs(const QVariantList& values);
// Device identifier to display name; both sides cleaned as device identifiers.
QMap<QString, QString> sanitizedAudioPriorityDeviceNames(const QVariantMap& names);

} // namespace Defaults
