#include "monitor/MenuBarSpacingSupport.h"

#include "core/settings/DefaultsKey.h"
#include "island/NotchSupport.h"
#include "platform/settings/UserDefaults.h"

namespace MenuBarSpacingSupport {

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
