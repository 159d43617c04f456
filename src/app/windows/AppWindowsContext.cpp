#include "app/windows/AppWindowsContext.h"

#include "app/statusitem/PopoverController.h"
#include "platform/core/Log.h"

namespace {

double overlapArea(const platform::Rect& a, const platform::Rect& b) {
    const double w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const double h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    return w > 0 && h > 0 ? w * h : 0;
}

} // namespace

bool AppWindowsContext::isTerminating() const { return services.isTerminating && services.isTerminating(); }

bool AppWindowsContext::hasView(const QString& windowID) const {
    if (views.has(windowID))
        return true;
    qCInfo(lcApp) << "no view of the window" << windowID << "in this build";
    return false;
}

QQuickItem* AppWindowsContext::makeView(const QString& windowID, std::function<void()> done,
                                       const QString& variant) const {
    WindowViewRequest request;
    request.variant = variant;
    request.done = std::move(done);
    return views.make(windowID, request);
}

PopoverController* AppWindowsContext::popover() const { return services.popover ? services.popover() : nullptr; }

IntroductionChainSupport::Build AppWindowsContext::build() const {
    return IntroductionChainSupport::Build::current(bundle, defaults);
}

void AppWindowsContext::collapseIslandAndClosePopover() {
    run(services.collapseIslandIfEnabled);
    PopoverController* p = popover();
    if (p && p->isShown())
        p->closePopoverNow(true);
}

std::optional<platform::Screen> AppWindowsContext::screenOf(const platform::Rect& frame) const {
    std::optional<platform::Screen> best;
    double bestArea = 0;
    for (const platform::Screen& screen : screens.screens()) {
        const double area = overlapArea(frame, screen.frame);
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

std::optional<platform::Screen> AppWindowsContext::popoverWindowScreen() const {
    PopoverController* p = popover();
    if (!p || !p->isShown())
        return std::nullopt;
    return screenOf(p->window().frame());
}
