#pragma once

#include "monitor/MenuBarMetric.h"
#include "monitor/MenuBarSegment.h"
#include "monitor/SystemSnapshot.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace platform {
class UserDefaults;
}

// Turns one snapshot and a list of metrics into the blocks the menu bar shows: value blocks, usage
// bars, two-line rate blocks and a battery block, with the settings read at the moment of the call.
// Pure apart from those reads (and the compact reserves' high-water marks, taken when drawing).
namespace MenuBarRenderer {

// The blocks of each metric in order; a metric without a reading gives an empty group, and a
// metric merged into an earlier one's block gives none.
QList<QList<MenuBarSegment>> blockGroups(const SystemSnapshot& snapshot, const QList<MenuBarMetric>& metrics,
                                         const platform::UserDefaults& defaults);
// All blocks on one line, with glue between non-empty groups; empty when nothing shows.
QList<MenuBarSegment> segments(const SystemSnapshot& snapshot, const QList<MenuBarMetric>& metrics,
                               const platform::UserDefaults& defaults);

// "battery.100.bolt" while charging, else battery.100 / .75 / .50 / .25 / .0 by the percentage.
QString batterySymbol(int percent, bool isCharging);
// The whole percent of a usage, clamped to 0...100; none for a reading that is not a number.
std::optional<QString> percentText(double fraction);
// The block as text, for tool tips: "CPU 12%", "↓1.5K ↑10K", "R0B W12K", "85%".
QString plainText(const MenuBarSegment& segment);

} // namespace MenuBarRenderer
