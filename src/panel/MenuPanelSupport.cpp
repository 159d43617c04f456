#include "panel/MenuPanelSupport.h"

#include <algorithm>

namespace MenuPanelSupport {

PanelSectionID activeSection(PanelSectionID selected, const QList<PanelSectionID>& visible) {
    if (visible.contains(selected))
        return selected;
    return visible.isEmpty() ? PanelSectionID::keepAwake : visible.first();
}

double estimatedHeight(PanelSectionID section) {
    switch (section) {
    case PanelSectionID::keepAwake:
        return 250;
    case PanelSectionID::brightness:
        return 140;
    case PanelSectionID::mixer:
        return 250;
    case PanelSectionID::system:
        return 460;
    case PanelSectionID::network:
        return 190;
    case PanelSectionID::disk:
        return 360;
    case PanelSectionID::power:
        return 170;
    case PanelSectionID::fanControl:
        return 220;
    case PanelSectionID::utilities:
        return 500;
    case PanelSectionID::controls:
        return 360;
    case PanelSectionID::toggles:
        return 420;
    case PanelSectionID::wallpaper:
        return 480;
    }
    return 250;
}

double estimatedHeight(MetricDetailKind kind) {
    switch (kind) {
    case MetricDetailKind::cpu:
    case MetricDetailKind::gpu:
    case MetricDetailKind::memory:
        return 430;
    case MetricDetailKind::network:
        return 330;
    case MetricDetailKind::disk:
    case MetricDetailKind::battery:
    case MetricDetailKind::power:
        return 360;
    case MetricDetailKind::fan:
    case MetricDetailKind::connectedDevices:
        return 240;
    }
    return 360;
}

double heightLimit(std::optional<double> visibleFrameHeight) {
    if (!visibleFrameHeight)
        return heightLimitWithoutScreen;
    return std::max(*visibleFrameHeight - 24, leastHeightLimit);
}

double chrome(bool bannerShown, double bannerHeight) {
    if (!bannerShown)
        return chromeHeight;
    return std::max(bannerHeight, leastBannerHeight) + bannerSpacing + chromeHeight;
}

double scrollHeight(double limit, double chromeHeight, double measured, double estimate) {
    const double content = measured != 0 ? measured : estimate;
    return std::min(std::max(limit - chromeHeight, leastScrollHeight), content);
}

double popoverHeight(double scrollHeight, double chromeHeight, double limit) {
    return std::min(std::max(scrollHeight + chromeHeight, leastPopoverHeight), limit);
}

double embeddedScrollHeight(double pageHeight) { return std::max(pageHeight - embeddedChromeHeight, 0.0); }

} // namespace MenuPanelSupport
