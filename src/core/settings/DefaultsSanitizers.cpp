#include "core/settings/Defaults.h"

#include "core/apps/MouseAppExceptionSupport.h"

#include <QtCore/QSet>
#include <QtCore/QTextBoundaryFinder>
#include <cmath>

namespace Defaults {

namespace {

template <class Values>
qint64 memberOr(const Values& allowed, qint64 value, qint64 fallback) {
    return std::find(std::begin(allowed), std::end(allowed), value) != std::end(allowed) ? value : fallback;
}

template <class Values>
QString memberOr(const Values& allowed, const QString& value, QStringView fallback) {
    return std::find(std::begin(allowed), std::end(allowed), value) != std::end(allowed) ? value : fallback.toString();
}

// Shared by the spacing and label-style settings, both of which fall back to "compact".
template <class Values>
QString compactOr(const Values& allowed, const QString& value) {
    return memberOr(allowed, value, u"compact");
}

template <class Values>
QStringList toList(const Values& values) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(std::size(values)));
    for (QStringView v : values)
        list.append(v.toString());
    return list;
}

// Keeps the first occurrence of each entry, in order.
class OrderedSet {
public:
    bool insert(const QString& entry) {
        if (m_seen.contains(entry))
            return false;
        m_seen.insert(entry);
        m_list.append(entry);
        return true;
    }
    qsizetype size() const { return m_list.size(); }
    QStringList list() const { return m_list; }

private:
    QSet<QString> m_seen;
    QStringList m_list;
};

constexpr qsizetype maximumDeviceUIDLength = 512;

bool isForbiddenInDeviceUID(char32_t c) {
    // Control characters include the line breaks below U+0100; the two separators are the rest.
    return QChar::category(c) == QChar::Other_Control || c == 0x2028 || c == 0x2029;
}

// Counted as the user sees characters: a letter with its combining marks is one.
qsizetype characterCount(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}

std::optional<QString> sanitizedDeviceUID(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString trimmed = value.toString().trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A grapheme never spans fewer than one UTF-16 unit, so only long texts need counting.
    if (trimmed.size() > maximumDeviceUIDLength && characterCount(trimmed) > maximumDeviceUIDLength)
        return std::nullopt;
    for (char32_t c : trimmed.toUcs4()) {
        if (isForbiddenInDeviceUID(c))
            return std::nullopt;
    }
    return trimmed;
}

QStringList sanitizedDeviceUIDList(const QVariantList& values, qsizetype limit) {
    OrderedSet kept;
    for (const QVariant& value : values) {
        if (kept.size() >= limit)
            break;
        if (const std::optional<QString> uid = sanitizedDeviceUID(value))
            kept.insert(*uid);
    }
    return kept.list();
}

// QVariantMap iterates in key order, so when two stored keys clean to the same key the pair whose
// stored key sorts first (by UTF-16 code units) is kept, whatever order the store read them in.
QMap<QString, QString> sanitizedDeviceUIDMap(const QVariantMap& map) {
    QMap<QString, QString> result;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const std::optional<QString> key = sanitizedDeviceUID(it.key());
        const std::optional<QString> value = sanitizedDeviceUID(it.value());
        if (key && value && !result.contains(*key))
            result.insert(*key, *value);
    }
    return result;
}

// The allowed ids in the order given, each once, then the allowed ids not given, in their order.
QStringList orderedWithin(const QStringList& ids, const QStringList& allowedOrder) {
    const QSet<QString> allowed(allowedOrder.begin(), allowedOrder.end());
    OrderedSet kept;
    for (const QString& id : ids) {
        if (allowed.contains(id))
            kept.insert(id);
    }
    for (const QString& id : allowedOrder)
        kept.insert(id);
    return kept.list();
}

} // namespace

// ---------------------------------------------------------------------------------------------

qint64 sanitizedDefaultDuration(qint64 minutes) { return memberOr(allowedDurations, minutes, 0); }
qint64 sanitizedKeepAwakeMouseJiggleInterval(qint64 minutes) {
    return memberOr(allowedKeepAwakeMouseJiggleIntervals, minutes, 5);
}
qint64 sanitizedBatteryLimit(qint64 percent) { return memberOr(allowedBatteryLimits, percent, 10); }
qint64 sanitizedMonitorInterval(qint64 seconds) { return memberOr(allowedMonitorIntervals, seconds, 2); }
qint64 sanitizedClipboardHistoryLimit(qint64 entries) { return memberOr(allowedClipboardHistoryLimits, entries, 50); }
qint64 sanitizedMonitorAlertCooldown(qint64 minutes) { return memberOr(allowedMonitorAlertCooldowns, minutes, 15); }
qint64 sanitizedMiddleClickTapFingers(qint64 fingers) { return fingers == 3 || fingers == 4 ? fingers : 0; }

qint64 sanitizedKeyboardDebounceWindow(qint64 milliseconds) {
    return allowedKeyboardDebounceWindowRange.contains(milliseconds) ? milliseconds : defaultKeyboardDebounceWindowMs;
}
qint64 sanitizedMouseClickDebounceWindow(qint64 milliseconds) {
    return allowedMouseClickDebounceWindowRange.contains(milliseconds) ? milliseconds
                                                                       : defaultMouseClickDebounceWindowMs;
}
qint64 sanitizedClipboardAutoClearDelay(qint64 seconds) { return allowedClipboardAutoClearDelayRange.clamped(seconds); }
qint64 sanitizedClipboardMenuBarPreviewLength(qint64 characters) {
    return allowedClipboardMenuBarPreviewLengthRange.clamped(characters);
}
qint64 sanitizedMixerHeadphonesDisconnectVolumePercent(qint64 percent) {
    return ClosedRange{minimumMixerHeadphonesDisconnectVolumePercent, 100}.clamped(percent);
}
qint64 sanitizedPercent(qint64 value, qint64 fallback, ClosedRange range) {
    return range.contains(value) ? value : fallback;
}

double sanitizedAppVolume(double gain) {
    if (!std::isfinite(gain))
        return 1.0;
    if (gain <= 0)
        return 0.0;
    return std::min(gain, 2.0);
}

QString sanitizedMenuBarPreset(const QString& value) { return memberOr(allowedMenuBarPresets, value, u"dense"); }
QString sanitizedMenuBarMetricSpacing(const QString& value) { return compactOr(allowedMenuBarMetricSpacings, value); }
QString sanitizedMenuBarMetricAppearance(const QString& value) {
    return memberOr(allowedMenuBarMetricAppearances, value, u"values");
}
QString sanitizedMenuBarLabelStyle(const QString& value) { return compactOr(allowedMenuBarLabelStyles, value); }
QString sanitizedMenuBarMemoryStyle(const QString& value) {
    return memberOr(allowedMenuBarMemoryStyles, value, u"percent");
}
QString sanitizedMonitorMemoryMetric(const QString& value) {
    return memberOr(allowedMonitorMemoryMetrics, value, u"used");
}

// ---------------------------------------------------------------------------------------------

QStringList sanitizedMenuBarMetricOrder(const QString& storedOrder) {
    QStringList expanded;
    for (const QString& id : splitStoredList(storedOrder)) {
        if (id == QLatin1String("temperature"))
            expanded << QStringLiteral("cpuTemperature") << QStringLiteral("gpuTemperature")
                     << QStringLiteral("batteryTemperature");
        else
            expanded << id;
    }
    return orderedWithin(expanded, toList(defaultMenuBarMetricOrder));
}

QStringList sanitizedPanelItemOrder(const QString& storedOrder, const QStringList& defaultOrder) {
    return orderedWithin(splitStoredList(storedOrder), defaultOrder);
}

QStringList sanitizedBundleIdentifierList(const QStringList& identifiers) {
    OrderedSet kept;
    for (const QString& identifier : identifiers) {
        const QString cleaned = MouseAppExceptionSupport::isExecutablePathIdentity(identifier) ? identifier : identifier.trimmed();
        if (!cleaned.isEmpty())
            kept.insert(cleaned);
    }
    return kept.list();
}

QStringList sanitizedAutoQuitExceptions(const QStringList& identifiers) {
    return sanitizedBundleIdentifierList(toList(mandatoryAutoQuitExceptionBundleIDs) + identifiers);
}

QStringList sanitizedDiskExclusionList(const QStringList& names) {
    QSet<QString> seen;
    QStringList kept;
    for (const QString& name : names) {
        const QString trimmed = name.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QString folded = trimmed.toLower();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        kept.append(trimmed);
    }
    return kept;
}

std::optional<QString> sanitizedAppOutputDeviceUID(const QVariant& value) { return sanitizedDeviceUID(value); }
std::optional<QString> sanitizedPreferredInputDeviceUID(const QVariant& value) { return sanitizedDeviceUID(value); }
QMap<QString, QString> sanitizedAppOutputDevices(const QVariantMap& routes) { return sanitizedDeviceUIDMap(routes); }

QStringList sanitizedSoundOutputSwitcherDeviceUIDs(const QVariantList& values) {
    return sanitizedDeviceUIDList(values, std::numeric_limits<qsizetype>::max());
}
QStringList sanitizedAudioPriorityUIDs(const QVariantList& values) {
    return sanitizedDeviceUIDList(values, audioPriorityMaxListSize);
}
QMap<QString, QString> sanitizedAudioPriorityDeviceNames(const QVariantMap& names) {
    return sanitizedDeviceUIDMap(names);
}

} // namespace Defaults
