#pragma once

#include "monitor/MenuBarStyles.h"

#include <QtCore/QHash>
#include <QtCore/QString>

namespace platform {
class UserDefaults;
}

// The glue between metric blocks, the room a block reserves so the tray does not jitter as digits
// come and go, and when the main menu-bar icon, the main status item and a separate metric item
// are hidden or kept.
namespace MenuBarSpacingSupport {

// The fewest digits a compact reserve holds.
inline constexpr int compactMinimumDigits = 2;

// The most digits reserved so far per block label; never shrinks. Main thread only.
struct ReserveMarks {
    QHash<QString, int> digits;
    // The one table of the process.
    static ReserveMarks& shared();
};

QString blockGlue(bool readableStyle, MenuBarMetricSpacing spacing);
// Every digit becomes "8", with extra "8"s before the first digit up to `minimumDigits`: "7%" with 3
// gives "888%". A value without digits comes back as it is.
QString digitMatchedReserve(const QString& value, int minimumDigits);
// The reserve of a block in compact spacing: at least two digits and never fewer than the label
// has reserved before.
QString compactReserve(const QString& label, const QString& value, ReserveMarks& marks = ReserveMarks::shared());

// A separate metric item is removed after this many consecutive empty renders.
inline constexpr int emptyMetricRendersBeforeRemoval = 5;

// The icon hides beside shared metric readings: the option is on, metrics share the main item and
// are shown, the title is not empty, and nothing forces the icon.
bool shouldHideStatusIcon(bool optionEnabled, bool separateMetrics, bool metricsShown, int renderedTitleLength,
                          bool mustShowForSignal);
// The whole main item hides while separate metric items show text and its own title is empty.
bool shouldHideMainStatusItem(bool optionEnabled, bool separateMetrics, int metricItemsShown, int renderedTitleLength,
                              bool mustShowForSignal);
// The island takes the icon's place ("notchHidesMenuBarIcon", island on, not hidden for full screen).
bool islandHidesStatusIcon(const platform::UserDefaults& defaults, bool hiddenInFullscreen);
bool keepsMetricStatusItem(bool hasRenderedTitle, bool itemExists, int consecutiveEmptyRenders);

} // namespace MenuBarSpacingSupport
