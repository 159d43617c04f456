#pragma once

#include "monitor/DiskReadings.h"

#include <QtCore/QString>
#include <array>
#include <optional>

namespace platform {
class UserDefaults;
}

// What the disk-usage metric of the menu bar shows.
enum class DiskMenuBarStyle { percent, free, used };

namespace DiskMenuBarStyleSupport {
inline constexpr std::array<DiskMenuBarStyle, 3> allCases{DiskMenuBarStyle::percent, DiskMenuBarStyle::free,
                                                         DiskMenuBarStyle::used};
inline const QString defaultsKey = QStringLiteral("menuBarDiskStyle");
QString rawValue(DiskMenuBarStyle style);
std::optional<DiskMenuBarStyle> fromRaw(const QString& raw);
// The stored choice; anything unknown reads as percent.
DiskMenuBarStyle current(const platform::UserDefaults& defaults);
QString value(DiskMenuBarStyle style, const DiskDeviceReading& device);
// The text whose width the menu-bar block reserves at least.
QString minimumValue(DiskMenuBarStyle style);
bool showsPercentage(DiskMenuBarStyle style);
} // namespace DiskMenuBarStyleSupport
