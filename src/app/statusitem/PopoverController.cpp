#include "app/statusitem/PopoverController.h"

#include "app/statusitem/PopoverAnchorSupport.h"
#include "app/statusitem/StatusItemAnchorSupport.h"
#include "platform/ui/Screens.h"
#include "platform/ui/StatusItem.h"

#include <cmath>
#include <limits>

using platform::Point;
using platform::Rect;
using platform::Screen;
using platform::StatusItem;

namespace {
constexpr double distantPast = -std::numeric_limits<double>::infinity();
}

PopoverController::PopoverController(platform::Clock& clock, platform::Screens& screens, WindowFactory makeWindow,
                                     QObject* parent)
    : QObject(parent), m_clock(clock), m_screens(screens), m_makeWindow(std::move(makeWindow)),
      m_popoverClosedAt(distantPast), m_popoverForeignReopenAt(distantPast) {}

PopoverController::PopoverController(platform::Clock& clock, platform::Screens& screens,
                                     std::unique_ptr<platform::PopoverWindow> window, QObject* parent)
    : PopoverController(clock, screens, WindowFactory(), parent) {
    adopt(std::move(window));
}

PopoverController::~PopoverController() {
    for (platform::TimerId id : m_timers)
        m_clock.cancel(id);
    if (m_window) {
        m_window->shouldClose = nullptr;
        m_window->disconnect(this);
    }
}

void PopoverController::adopt(std::unique_ptr<platform::PopoverWindow> window) {
    m_window = std::move(window);
    using W = platform::PopoverWindow;
    connect(m_window.get(), &W::willShow, this, &PopoverController::popoverWillShow);
    connect(m_window.get(), &W::willClose, this, &PopoverController::popoverWillClose);
    connect(m_window.get(), &W::didClose, this, &PopoverController::popoverDidClose);
    connect(m_window.get(), &W::moved, this, &PopoverController::windowMoved);
    connect(m_window.get(), &W::resized, this, &PopoverController::windowResized);
    connect(m_window.get(), &W::mouseDownOutside, this, &PopoverController::outsideMouseDown);
    connect(m_window.get(), &W::focusLeftForElsewhere, this, &PopoverController::focusLeftForElsewhere);
    connect(m_window.get(), &W::escapePressed, this, &PopoverController::escapePressed);
    m_window->shouldClose = [this] { return popoverShouldClose(); };
}

platform::PopoverWindow& PopoverController::window() {
    if (!m_window) {
        adopt(m_makeWindow());
        if (windowMade)
            windowMade(*m_window);
    }
    return *m_window;
}

bool PopoverController::isShown() const { return m_window && m_window->isShown(); }

void PopoverController::later(double delay, std::function<void()> fn) {
    std::erase_if(m_timers, [this](platform::TimerId id) { return !m_clock.isScheduled(id); });
    m_timers.push_back(m_clock.schedule(delay, std::move(fn)));
}

// Small helpers.

void PopoverController::setPopoverVisible(bool visible) {
    if (visible == m_popoverVisible)
        return;
    m_popoverVisible = visible;
    Q_EMIT popoverVisibleChanged(visible);
}

void PopoverController::setSwitchingAnchor(bool switching) {
    m_popoverIsSwitchingAnchor = switching;
    if (switching == m_switchingMetricAnchor)
        return;
    m_switchingMetricAnchor = switching;
    Q_EMIT switchingMetricAnchorChanged(switching);
}

void PopoverController::setAnchorScreen(std::optional<Screen> screen) {
    if (screen == m_anchorScreen)
        return;
    m_anchorScreen = std::move(screen);
    Q_EMIT anchorScreenChanged();
}

void PopoverController::collapseIsland() {
    if (collapseIslandIfEnabled)
        collapseIslandIfEnabled();
}

bool PopoverController::prevents() const { return preventsPopoverDismissal && preventsPopoverDismissal(); }

std::optional<QString> PopoverController::currentMetric() const {
    return activeMetric ? activeMetric() : std::nullopt;
}

void PopoverController::runClosingCleanUp() {
    if (clearMetricFocus)
        clearMetricFocus();
    Q_EMIT closingCleanUp();
}

// Clicks.

void PopoverController::leftClick() {
    // Captured before the judging starts: a click stamped after it would be judged from the future.
    captureStatusClick();
    const auto judged = judgeClicksAsOfNow();
    if (routesPanelToIsland && routesPanelToIsland()) {
        if (toggleIslandAppPanel)
            toggleIslandAppPanel();
        return;
    }
    if (!isShown() && showNormalPanel)
        showNormalPanel();
    togglePopover();
}

void PopoverController::metricClick(const QString& kind, StatusItem* button) {
    // Captured before the judging starts: a click stamped after it would be judged from the future.
    captureStatusClick();
    const auto judged = judgeClicksAsOfNow();
    if (routesPanelToIsland && routesPanelToIsland() && islandShowsSystemPage && islandShowsSystemPage()) {
        if (showIslandMetric)
            showIslandMetric(kind);
        return;
    }
    if (isShown() && currentMetric() == kind) {
        ++m_metricAnchorSwitchSerial;
        if (clearMetricFocus)
            clearMetricFocus();
        collapseIsland();
        if (isShown() && !m_popoverIsClosing)
            instantClose();
        else if (m_popoverIsClosing)
            m_popoverCloseIsAppRequested = true;
        return;
    }
    if (focusMetric)
        focusMetric(kind);
    if (isShown())
        scheduleMetricAnchorSwitch(kind, button);
    else
        showPopover(button, false, true);
}

void PopoverController::togglePopover() {
    if (isShown()) {
        collapseIsland();
        requestedClose();
        return;
    }
    showPopover(nullptr, false, true);
}

void PopoverController::forgetRecentClose() { m_popoverClosedAt = distantPast; }

// Opening and closing.

void PopoverController::showPopover(StatusItem* anchor, bool allowRecentClose, bool animate,
                                    std::optional<PanelAnchor> restoring) {
    if (isShown() || m_popoverIsClosing)
        return;
    const auto judged = judgeClicksAsOfNow();
    if (!allowRecentClose && m_clock.uptime() - m_popoverClosedAt <= recentCloseInterval)
        return;
    StatusItem* button = anchor ? anchor : (mainButton ? mainButton() : nullptr);
    if (!button)
        return;
    setAnchorScreen(restoring && restoring->screen ? restoring->screen : statusScreen(button));
    if (setBadgesHeld)
        setBadgesHeld(true);

    setPopoverVisible(true);
    window().show(positioningRectFor(button), animate);
    setPopoverVisible(isShown());

    window().makeKey();
    m_popoverIsClosing = false;
    m_popoverCloseIsAppRequested = false;

    if (isShown()) {
        const PanelAnchor resolved = restoring ? *restoring : resolvePanelAnchor(button);
        endPopoverDriftCorrection();
        armPopoverDriftCorrection(resolved);
        installPopoverDismissMonitor();
    } else {
        // The window system refused the window.
        if (setBadgesHeld)
            setBadgesHeld(false);
        endPopoverDriftCorrection();
    }
}

void PopoverController::closePopover(bool animated, double after, bool preservingNotch,
                                     std::function<void()> completion) {
    if (!preservingNotch)
        collapseIsland();
    if (after <= 0) {
        closePopoverNow(animated, std::move(completion));
        return;
    }
    later(after, [this, animated, completion = std::move(completion)]() mutable {
        closePopoverNow(animated, std::move(completion));
    });
}

void PopoverController::closePopoverNow(bool animated, std::function<void()> completion) {
    if (!isShown()) {
        if (completion)
            completion();
        return;
    }
    if (completion)
        m_popoverCloseCompletions.push_back(std::move(completion));
    m_popoverCloseIsAppRequested = true;
    if (m_popoverIsClosing)
        return;
    m_popoverIsClosing = true;
    window().close(animated);
}

void PopoverController::requestedClose() {
    if (!isShown())
        return;
    m_popoverCloseIsAppRequested = true;
    if (m_popoverIsClosing)
        return;
    m_popoverIsClosing = true;
    window().close(true);
}

void PopoverController::instantClose() {
    if (!isShown())
        return;
    m_popoverCloseIsAppRequested = true;
    m_popoverIsClosing = true;
    window().close(false);
}

// Window callbacks.

void PopoverController::popoverWillShow() {
    later(0, [this] { Q_EMIT menuPanelWillShow(); });
    Q_EMIT willShow(m_popoverIsSwitchingAnchor);
}

bool PopoverController::popoverShouldClose() const {
    if (m_popoverCloseIsAppRequested)
        return true;
    return !prevents();
}

void PopoverController::popoverWillClose() {
    m_popoverIsClosing = true;
    if (!m_popoverIsSwitchingAnchor)
        m_popoverClosedAt = m_clock.uptime();
}

void PopoverController::popoverDidClose() {
    if (!isShown())
        setPopoverVisible(false);
    const std::optional<PanelAnchor> reopen = anchorAfterForeignClose();
    if (reopen)
        setSwitchingAnchor(true);
    if (!m_popoverIsSwitchingAnchor) {
        if (!isShown() && setBadgesHeld)
            setBadgesHeld(false);
        runClosingCleanUp();
    }
    removePopoverDismissMonitor();
    endPopoverDriftCorrection();
    Q_EMIT popoverInteractionEnded();
    m_popoverClosedAt = m_popoverIsSwitchingAnchor ? distantPast : m_clock.uptime();
    m_popoverIsClosing = false;
    m_popoverCloseIsAppRequested = false;
    const std::vector<std::function<void()>> completions = std::move(m_popoverCloseCompletions);
    m_popoverCloseCompletions.clear();
    for (const auto& completion : completions)
        completion();
    if (reopen)
        reopenPanelAfterForeignClose(*reopen);
}

// Dismissal.

void PopoverController::installPopoverDismissMonitor() {
    removePopoverDismissMonitor();
    m_dismissMonitorsInstalled = true;
}

void PopoverController::removePopoverDismissMonitor() { m_dismissMonitorsInstalled = false; }

void PopoverController::outsideMouseDown(Point where) {
    // A click on one of our status items is left to that item, which toggles.
    if (containsStatusItem && containsStatusItem(where))
        return;
    focusLeftForElsewhere();
}

void PopoverController::focusLeftForElsewhere() {
    if (!m_dismissMonitorsInstalled || !isShown() || prevents())
        return;
    collapseIsland();
    requestedClose();
}

void PopoverController::escapePressed() {
    // The app's own request: it closes even while outside clicks are held off.
    if (!m_dismissMonitorsInstalled || !isShown())
        return;
    collapseIsland();
    requestedClose();
}

// Foreign close.

std::optional<PanelAnchor> PopoverController::anchorAfterForeignClose() {
    if ((isTerminating && isTerminating()) || m_popoverIsSwitchingAnchor || !m_popoverAnchor)
        return std::nullopt;
    const PanelAnchor& anchor = *m_popoverAnchor;
    if (!anchor.screen || !m_screens.isStillAttached(*anchor.screen))
        return std::nullopt;
    if (!anchor.button || !anchor.button->frame())
        return std::nullopt;
    const double now = m_clock.uptime();
    if (!StatusItemAnchorSupport::shouldReopenPanel(m_popoverCloseIsAppRequested, m_popoverLastFrame,
                                                    m_popoverLastWindowNumber, window().currentEvent(),
                                                    now - m_popoverForeignReopenAt, now))
        return std::nullopt;
    return anchor;
}

void PopoverController::reopenPanelAfterForeignClose(const PanelAnchor& anchor) {
    m_popoverForeignReopenAt = m_clock.uptime();
    if (anchor.button)
        showPopover(anchor.button, true, false, anchor);
    later(0, [this] {
        setSwitchingAnchor(false);
        if (!isShown()) {
            if (setBadgesHeld)
                setBadgesHeld(false);
            runClosingCleanUp();
        }
    });
}

// Moving between metric items.

void PopoverController::scheduleMetricAnchorSwitch(const QString& kind, StatusItem* button) {
    const int serial = ++m_metricAnchorSwitchSerial;
    QPointer<StatusItem> weak(button);
    later(metricSwitchDelay, [this, kind, weak, serial] {
        if (!weak || !isShown() || serial != m_metricAnchorSwitchSerial || currentMetric() != kind)
            return;
        reanchorMetricPopover(kind, weak);
    });
}

void PopoverController::reanchorMetricPopover(const QString& kind, StatusItem* button) {
    if (!isShown()) {
        if (focusMetric)
            focusMetric(kind);
        showPopover(button, true, false);
        return;
    }
    setSwitchingAnchor(true);
    std::optional<double> targetX;
    if (auto frame = button->frame())
        targetX = frame->midX();
    setAnchorScreen(statusScreen(button));
    window().show(positioningRectFor(button), false);
    setPopoverVisible(isShown());
    window().makeKey();
    const PanelAnchor anchor = resolvePanelAnchor(button);
    endPopoverDriftCorrection();
    armPopoverDriftCorrection(anchor);

    QPointer<StatusItem> weak(button);
    later(metricSettleDelay, [this, kind, weak, targetX] {
        if (!weak || !isShown() || currentMetric() != kind) {
            setSwitchingAnchor(false);
            return;
        }
        const std::optional<double> target = m_popoverAnchor ? std::optional(m_popoverAnchor->midX) : targetX;
        if (target && std::abs(window().frame().midX() - *target) <= metricSettleTolerance) {
            setSwitchingAnchor(false);
            return;
        }
        switchMetricPopover(kind, weak);
    });
}

void PopoverController::switchMetricPopover(const QString& kind, StatusItem* button) {
    setSwitchingAnchor(true);
    removePopoverDismissMonitor();
    instantClose();
    QPointer<StatusItem> weak(button);
    later(metricReopenDelay, [this, kind, weak] {
        if (!weak) {
            setSwitchingAnchor(false);
            if (!isShown() && setBadgesHeld)
                setBadgesHeld(false);
            return;
        }
        m_popoverClosedAt = distantPast;
        if (focusMetric)
            focusMetric(kind);
        showPopover(weak, true, false);
        later(0, [this] { setSwitchingAnchor(false); });
    });
}

// Anchor.

void PopoverController::captureStatusClick() {
    // The click being handled is the current event, so it is always fresh here.
    m_lastStatusClick = std::make_pair(m_screens.mouseLocation(), m_clock.uptime());
}

QScopeGuard<std::function<void()>> PopoverController::judgeClicksAsOfNow() {
    const bool outermost = !m_openingSince;
    if (outermost)
        m_openingSince = m_clock.uptime();
    return QScopeGuard<std::function<void()>>([this, outermost] {
        if (outermost)
            m_openingSince.reset();
    });
}

std::optional<Point> PopoverController::freshStatusClick() const {
    const double now = m_openingSince.value_or(m_clock.uptime());
    if (m_lastStatusClick && PopoverAnchorSupport::isFreshClickAge(now - m_lastStatusClick->second))
        return m_lastStatusClick->first;
    return std::nullopt;
}

std::optional<Screen> PopoverController::statusScreen(StatusItem* button) const {
    return PopoverAnchorSupport::statusScreen(freshStatusClick(), button ? button->frame() : std::nullopt,
                                              m_screens.screens(), m_screens.withMenuBar());
}

Rect PopoverController::positioningRectFor(StatusItem* button) const {
    if (auto frame = button ? button->frame() : std::nullopt)
        return *frame;
    // The tray does not say where the item is: hang from the click, else from the top right.
    if (auto click = freshStatusClick())
        return Rect(click->x - 0.5, click->y - 0.5, 1, 1);
    if (auto screen = m_screens.withMenuBar())
        return Rect(screen->visibleFrame.maxX() - 1, screen->visibleFrame.maxY(), 1, 1);
    return Rect(0, 0, 1, 1);
}

PanelAnchor PopoverController::resolvePanelAnchor(StatusItem* button) {
    PopoverAnchorSupport::AnchorInputs in;
    in.screen = statusScreen(button);
    in.buttonFrame = button ? button->frame() : std::nullopt;
    in.freshClick = freshStatusClick();
    in.windowFrame = window().frame();
    in.lastGood = m_lastGoodPanelAnchor;
    in.lastGoodStillAttached = m_lastGoodPanelAnchor && m_lastGoodPanelAnchor->screen &&
                               m_screens.isStillAttached(*m_lastGoodPanelAnchor->screen);
    PopoverAnchorSupport::AnchorResolution resolution = PopoverAnchorSupport::resolvePanelAnchor(in);
    if (resolution.forgetLastGood)
        m_lastGoodPanelAnchor.reset();
    resolution.anchor.button = button;
    return resolution.anchor;
}

std::optional<Rect> PopoverController::anchorVisibleFrame(const PanelAnchor& anchor) const {
    if (anchor.screen) {
        if (auto current = m_screens.screenWithID(anchor.screen->displayID); current && anchor.screen->displayID != 0)
            return current->visibleFrame;
    }
    const Rect windowFrame = m_window ? m_window->frame() : Rect();
    for (const Screen& s : m_screens.screens()) {
        if (s.frame.intersects(windowFrame))
            return s.visibleFrame;
    }
    if (auto screen = m_screens.withMenuBar())
        return screen->visibleFrame;
    return std::nullopt;
}

bool PopoverController::statusFrameIsSound(const PanelAnchor& anchor) const {
    if (!anchor.button || !anchor.screen || !m_screens.isStillAttached(*anchor.screen))
        return false;
    const std::optional<Rect> frame = anchor.button->frame();
    const std::optional<Screen> screen = m_screens.screenWithID(anchor.screen->displayID);
    return frame && screen && StatusItemAnchorSupport::isTrustworthyStatusFrame(*frame, QList<Rect>{screen->frame});
}

void PopoverController::armPopoverDriftCorrection(const PanelAnchor& anchor) {
    m_popoverAnchor = anchor;
    if (anchor.trusted)
        m_lastGoodPanelAnchor = anchor;
    setAnchorScreen(anchor.screen);
    if (m_positioningRect)
        useStablePopoverPositioningViewIfNeeded();
    else
        applyPopoverDriftFrame();
    m_popoverLastFrame = window().frame();
    m_popoverLastWindowNumber = window().windowNumber();
    m_driftObserving = true;
}

void PopoverController::endPopoverDriftCorrection() {
    m_driftObserving = false;
    m_positioningRect.reset();
    m_popoverAnchor.reset();
    setAnchorScreen(std::nullopt);
}

void PopoverController::applyPopoverDriftFrame() {
    if (!m_popoverAnchor)
        return;
    const PanelAnchor& anchor = *m_popoverAnchor;
    if (!anchor.overridesSoundFrame && statusFrameIsSound(anchor))
        return; // the window's own placement is right
    const std::optional<Rect> visible = anchorVisibleFrame(anchor);
    if (!visible)
        return;
    const Rect current = window().frame();
    const Rect target = StatusItemAnchorSupport::pinnedPanelFrame(current.size, anchor.midX, anchor.top, *visible);
    if (!PopoverAnchorSupport::windowNeedsMove(current, target))
        return;
    window().setFrame(target);
}

bool PopoverController::useStablePopoverPositioningViewIfNeeded() {
    if (!m_popoverAnchor)
        return false;
    if (!m_positioningRect && !m_popoverAnchor->overridesSoundFrame && statusFrameIsSound(*m_popoverAnchor))
        return false;
    const std::optional<Rect> visible = anchorVisibleFrame(*m_popoverAnchor);
    if (!visible)
        return false;
    const Rect pinned = StatusItemAnchorSupport::pinnedPanelFrame(window().frame().size, m_popoverAnchor->midX,
                                                                  m_popoverAnchor->top, *visible);
    const Rect rect = PopoverAnchorSupport::positioningRect(m_popoverAnchor->tipX, *visible, pinned);

    if (m_positioningRect) {
        if (PopoverAnchorSupport::positioningRectNeedsMove(*m_positioningRect, rect)) {
            m_positioningRect = rect;
            window().show(rect, false);
        }
        return true;
    }

    // Take the placement over: from now on the window hangs from a point at the anchor.
    m_positioningRect = rect;
    const PanelAnchor anchor = *m_popoverAnchor;
    setSwitchingAnchor(true);
    window().show(rect, false);
    setPopoverVisible(isShown());
    if (isShown()) {
        window().makeKey();
        endPopoverDriftCorrection();
        m_positioningRect = rect;
        armPopoverDriftCorrection(anchor);
        installPopoverDismissMonitor();
        later(0, [this] { setSwitchingAnchor(false); });
        return true;
    }
    endPopoverDriftCorrection();
    removePopoverDismissMonitor();
    setSwitchingAnchor(false);
    return false;
}

void PopoverController::windowMoved() {
    if (!m_driftObserving)
        return;
    m_popoverLastFrame = window().frame();
    if (m_positioningRect)
        useStablePopoverPositioningViewIfNeeded();
    else
        applyPopoverDriftFrame();
}

void PopoverController::windowResized() {
    if (!m_driftObserving)
        return;
    m_popoverLastFrame = window().frame();
    // With a positioning rectangle this only moves it.
    if (useStablePopoverPositioningViewIfNeeded())
        return;
    applyPopoverDriftFrame();
    later(0, [this] {
        if (isShown() && m_driftObserving)
            useStablePopoverPositioningViewIfNeeded();
    });
}
