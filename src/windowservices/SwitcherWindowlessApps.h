#pragma once

#include <QtCore/QString>
#include <array>
#include <optional>

// Which applications without windows the window lists show.
enum class SwitcherWindowlessApps { off, finder, all };

inline constexpr std::array allSwitcherWindowlessApps{SwitcherWindowlessApps::off, SwitcherWindowlessApps::finder,
                                                      SwitcherWindowlessApps::all};

QString rawValue(SwitcherWindowlessApps mode);
std::optional<SwitcherWindowlessApps> switcherWindowlessAppsFromRaw(const QString& raw);

namespace SwitcherWindowlessAppsSupport {

// The mode in force: all of them while the switcher stands in for the system's own shortcuts,
// else the stored mode, and the desktop's file manager alone when nothing valid is stored.
SwitcherWindowlessApps mode(const std::optional<QString>& storedValue, bool takeOverSystemShortcuts);

} // namespace SwitcherWindowlessAppsSupport
