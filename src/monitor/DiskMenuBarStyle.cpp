#include "monitor/DiskMenuBarStyle.h"

#include "core/settings/DefaultsKey.h"
#include "monitor/MetricFormat.h"
#include "platform/settings/UserDefaults.h"

namespace DiskMenuBarStyleSupport {

QString rawValue(DiskMenuBarStyle style) {
    switch (style) {
    case DiskMenuBarStyle::free:
        return QStringLiteral("free");
    case DiskMenuBarStyle::used:
        return QStringLiteral("used");
    case DiskMenuBarStyle::percent:
        break;
    }
    return QStringLiteral("percent");
}

std::optional<DiskMenuBarStyle> fromRaw(const QString& raw) {
    for (const DiskMenuBarStyle style : allCases)
        if (rawValue(style) == raw)
            return style;
    return std::nullopt;
}

DiskMenuBarStyle current(const platform::UserDefaults& defaults) {
    return fromRaw(defaults.stringValue(DefaultsKey::menuBarDiskStyle).value_or(QString()))
        .value_or(DiskMenuBarStyle::percent);
}

QString value(DiskMenuBarStyle style, const DiskDeviceReading& device) {
    switch (style) {
    case DiskMenuBarStyle::free:
        return MetricFormat::diskBytes(device.freeBytes);
    case DiskMenuBarStyle::used:
        return MetricFormat::diskBytes(device.usedBytes);
    case DiskMenuBarStyle::percent:
        break;
    }
    return MetricFormat::percent(device.usedFraction());
}

QString minimumValue(DiskMenuBarStyle style) {
    return style == DiskMenuBarStyle::percent ? QStringLiteral("100%") : QStringLiteral("1000 GB");
}

bool showsPercentage(DiskMenuBarStyle style) { return style == DiskMenuBarStyle::percent; }

} // namespace DiskMenuBarStyleSupport
