#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>
#include <array>
#include <optional>

// The eight places at a screen's edges where dropping a window snaps it.
enum class WindowEdgeSnapZone {
    topLeft,
    top,
    topRight,
    left,
    right,
    bottomLeft,
    bottom,
    bottomRight,
};

namespace WindowEdgeSnapZoneSupport {

inline constexpr std::array<WindowEdgeSnapZone, 8> allCases = {
    WindowEdgeSnapZone::topLeft,    WindowEdgeSnapZone::top,    WindowEdgeSnapZone::topRight,
    WindowEdgeSnapZone::left,       WindowEdgeSnapZone::right,  WindowEdgeSnapZone::bottomLeft,
    WindowEdgeSnapZone::bottom,     WindowEdgeSnapZone::bottomRight,
};

QString rawValue(WindowEdgeSnapZone zone);
std::optional<WindowEdgeSnapZone> fromRaw(const QString& raw);
// The zones the stored "windowEdgeSnapDisabledZones" names: its comma-separated tokens, each
// trimmed of spaces and tabs and matched exactly; unknown tokens are skipped.
QSet<WindowEdgeSnapZone> disabledZones(const std::optional<QString>& stored);
// Every zone but the disabled ones: a missing or empty value leaves all eight on.
QSet<WindowEdgeSnapZone> enabledZones(const std::optional<QString>& stored);

} // namespace WindowEdgeSnapZoneSupport
