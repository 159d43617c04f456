#include "monitor/MenuBarSpacingSupport.h"

#include "core/settings/DefaultsKey.h"
#include "island/NotchSupport.h"
#include "platform/settings/UserDefaults.h"

#include <algorithm>

namespace MenuBarSpacingSupport {
namespace {

int digitCount(const QString& value) {
    return static_cast<int>(std::count_if(value.begin(), value.end(), [](QChar c) { return c.isNumber(); }));
}

} // namespace

ReserveMarks& ReserveMarks::shared() {
    static ReserveMarks marks;
    return marks;
}

QString blockGlue(bool readableStyle, MenuBarMetricSpacing spacing) {
    if (spacing == MenuBarMetricSpacing::standard)
        return readableStyle ? QStringLiteral("  ") : QStringLiteral(" ");
    return readableStyle ? QStringLiteral(" ") : QString(QChar(0x200A));
}

QString digitMatchedReserve(const QString& value, int minimumDigits) {
    const int digits = digitCount(value);
    QString reserve;
    bool padded = false;
    for (const QChar c : value) {
        if (!c.isNumber()) {
            reserve += c;
            continue;
        }
        if (!padded && digits < minimumDigits)
            reserve += QString(minimumDigits - digits, QLatin1Char('8'));
        padded = true;
        reserve += QLatin1Char('8');
    }
    return reserve;
}

QString compactReserve(const QString& label, const QString& value, ReserveMarks& marks) {
    const int digits = std::max({compactMinimumDigits, digitCount(value), marks.digits.value(label, 0)});
    marks.digits.insert(label, digits);
    return digitMatchedReserve(value, digits);
}

bool shouldHideStatusIcon(bool optionEnabled, bool separateMetrics, bool metricsShown, int renderedTitleLength,
                          bool mustShowForSignal) {
    return optionEnabled && !separateMetrics && metricsShown && renderedTitleLength > 0 && !mustShowForSignal;
}

bool shouldHideMainStatusItem(bool optionEnabled, bool separateMetrics, int metricItemsShown, int renderedTitleLength,
                              bool mustShowForSignal) {
    return optionEnabled && separateMetrics && metricItemsShown > 0 && renderedTitleLength == 0 && !mustShowForSignal;
}

bool islandHidesStatusIcon(const platform::UserDefaults& defaults, bool hiddenInFullscreen) {
    return defaults.boolValue(DefaultsKey::notchHidesMenuBarIcon) && NotchSupport::isEnabled(defaults) &&
           !hiddenInFullscreen;
}

bool keepsMetricStatusItem(bool hasRenderedTitle, bool itemExists, int consecutiveEmptyRenders) {
    return hasRenderedTitle || (itemExists && consecutiveEmptyRenders < emptyMetricRendersBeforeRemoval);
}

} // namespace MenuBarSpacingSupport
