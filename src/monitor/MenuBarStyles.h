#pragma once

#include "monitor/SystemSnapshot.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <array>
#include <cstdint>
#include <optional>

namespace platform {
class UserDefaults;
}
struct Strings;

// The small style choices the menu-bar renderer, the preview and the style settings share. Each
// `current` reads its key at the moment of use through the key's sanitizer, so a stored text
// outside the allowed set reads as the registered default.

enum class MenuBarPreset { readable, dense };
enum class MemoryMenuBarStyle { dot, percent, both };
enum class MonitorMemoryMetric { used, app };
enum class MenuBarLabelStyle { compact, classic };
// The geometry of a block picture; the menu bar always draws dense.
enum class MenuBarBlockStyle { readable, dense };
enum class MenuBarMetricSpacing { standard, compact };
enum class MenuBarMetricAppearance { values, bars };

namespace MenuBarStyles {

inline constexpr std::array<MenuBarPreset, 2> allPresets{MenuBarPreset::readable, MenuBarPreset::dense};
inline constexpr std::array<MemoryMenuBarStyle, 3> allMemoryStyles{MemoryMenuBarStyle::dot, MemoryMenuBarStyle::percent,
                                                                  MemoryMenuBarStyle::both};
inline constexpr std::array<MonitorMemoryMetric, 2> allMemoryMetrics{MonitorMemoryMetric::used,
                                                                    MonitorMemoryMetric::app};
inline constexpr std::array<MenuBarLabelStyle, 2> allLabelStyles{MenuBarLabelStyle::compact,
                                                                MenuBarLabelStyle::classic};
inline constexpr std::array<MenuBarMetricSpacing, 2> allSpacings{MenuBarMetricSpacing::standard,
                                                                MenuBarMetricSpacing::compact};
inline constexpr std::array<MenuBarMetricAppearance, 2> allAppearances{MenuBarMetricAppearance::values,
                                                                      MenuBarMetricAppearance::bars};

QString rawValue(MenuBarPreset preset);
QString rawValue(MemoryMenuBarStyle style);
QString rawValue(MonitorMemoryMetric metric);
QString rawValue(MenuBarLabelStyle style);
QString rawValue(MenuBarBlockStyle style);
QString rawValue(MenuBarMetricSpacing spacing);
QString rawValue(MenuBarMetricAppearance appearance);

MenuBarPreset currentPreset(const platform::UserDefaults& defaults);
MemoryMenuBarStyle currentMemoryStyle(const platform::UserDefaults& defaults);
MonitorMemoryMetric currentMemoryMetric(const platform::UserDefaults& defaults);
MenuBarLabelStyle currentLabelStyle(const platform::UserDefaults& defaults);
MenuBarMetricSpacing currentSpacing(const platform::UserDefaults& defaults);
MenuBarMetricAppearance currentAppearance(const platform::UserDefaults& defaults);

// The pressure dot shows for `dot` and `both`.
bool showsDot(MemoryMenuBarStyle style);

// The memory figure the monitor shows everywhere, in bytes.
std::optional<std::uint64_t> memoryValue(MonitorMemoryMetric metric, const SystemSnapshot& snapshot);
QList<double> memoryHistory(MonitorMemoryMetric metric, const SystemSnapshot& snapshot);
QString memoryTitle(MonitorMemoryMetric metric, const Strings& strings);

} // namespace MenuBarStyles
