#pragma once

#include "app/statusitem/PanelAnchor.h"
#include "platform/core/Clock.h"
#include "platform/ui/PopoverWindow.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Screens;
class StatusItem;
} // namespace platform

// The menu panel's popover under the status item: opening on clicks, moving between metric
// items, closing on request, on a click elsewhere or on Escape, re-opening after a close nobody
// asked for, and keeping the window under its anchor while it moves or resizes.
//
// What it needs from services that live elsewhere comes through the optional functions below;
// a missing one answers "no" (or nothing) and does nothing.
class PopoverController : public QObject {
    Q_OBJECT
public:
    // A new click on the icon within this many seconds of a close does not open the popover.
    static constexpr double recentCloseInterval = 0.35;
    // A click on another metric item moves the popover after this delay; a newer click replaces it.
    static constexpr double metricSwitchDelay = 0.16;
    // After a move, the window is checked once more after this delay ...
    static constexpr double metricSettleDelay = 0.04;
    // ... and counts as moved when its middle is this close to the item.
    static constexpr double metricSettleTolerance = 34;
    // A move that did not settle closes and re-opens after this delay.
    static constexpr double metricReopenDelay = 0.03;

    using WindowFactory = std::function<std::unique_ptr<platform::PopoverWindow>()>;

    // The window is made on first use: a popover never opened costs no window.
    PopoverController(platform::Clock& clock, platform::Screens& screens, WindowFactory makeWindow,
                      QObject* parent = nullptr);
    PopoverController(platform::Clock& clock, platform::Screens& screens,
                      std::unique_ptr<platform::PopoverWindow> window, QObject* parent = nullptr);
    ~PopoverController() override;

    // The status item controller.
    std::function<platform::StatusItem*()> mainButton;
    std::function<void(bool held)> setBadgesHeld;
    std::function<bool(platform::Point)> containsStatusItem;
    // The island.
    std::function<bool()> routesPanelToIsland; // the panel opens in the island and it accepts feedback
    std::function<bool()> islandShowsSystemPage;
    std::function<void()> toggleIslandAppPanel;
    std::function<void(const QString& kind)> showIslandMetric;
    std::function<void()> collapseIslandIfEnabled;
    // The menu panel's focus; metric kinds are the detail kinds' raw values.
    std::function<std::optional<QString>()> activeMetric;
    std::function<void(const QString& kind)> focusMetric;
    std::function<void()> showNormalPanel;
    std::function<void()> clearMetricFocus;
    // What keeps the popover open against outside clicks.
    std::function<bool()> preventsPopoverDismissal;
    std::function<bool()> isTerminating;
    // The window was just made, on first use: the menu panel goes into it.
    std::function<void(platform::PopoverWindow& window)> windowMade;

    platform::PopoverWindow& window();
    bool isShown() const;

    // Status-item clicks.
    void leftClick();
    void metricClick(const QString& kind, platform::StatusItem* button);

    void togglePopover();
    // Opens under `anchor` (the main item when null). Refused while shown or closing and, unless
    // allowRecentClose, within recentCloseInterval of the last close.
    void showPopover(platform::StatusItem* anchor, bool allowRecentClose, bool animate,
                     std::optional<PanelAnchor> restoring = std::nullopt);
    // Collapses the island first unless preservingNotch; closes at once or `after` seconds later.
    // The completion runs once the popover has closed (at once when it is not shown).
    void closePopover(bool animated = true, double after = 0, bool preservingNotch = false,
                      std::function<void()> completion = {});
    void closePopoverNow(bool animated, std::function<void()> completion = {});
    // Lets the next opening through the recent-close guard (the re-open of a running app).
    void forgetRecentClose();

    // The screen the popover is anchored on, while anchored.
    std::optional<platform::Screen> anchorScreen() const { return m_anchorScreen; }
    std::optional<PanelAnchor> popoverAnchor() const { return m_popoverAnchor; }
    std::optional<platform::Rect> positioningRect() const { return m_positioningRect; }
    bool isSwitchingAnchor() const { return m_popoverIsSwitchingAnchor; }

Q_SIGNALS:
    // The popover is about to show (GPU sampling pause; the update check unless switching anchor).
    void willShow(bool isSwitchingAnchor);
    // The turn after willShow: the app posts its menu-panel-will-show notification from here.
    void menuPanelWillShow();
    void popoverVisibleChanged(bool visible);
    void switchingMetricAnchorChanged(bool switching);
    // The popover closed for good: stop the panel's sampling and drop its caches.
    void closingCleanUp();
    // After every close: what kept the popover open is over.
    void popoverInteractionEnded();
    void anchorScreenChanged();

private:
    void adopt(std::unique_ptr<platform::PopoverWindow> window);
    // Delegate callbacks of the window.
    void popoverWillShow();
    bool popoverShouldClose() const;
    void popoverWillClose();
    void popoverDidClose();

    void requestedClose();
    void instantClose();
    void runClosingCleanUp();
    void setPopoverVisible(bool visible);
    void setSwitchingAnchor(bool switching);
    void setAnchorScreen(std::optional<platform::Screen> screen);
    void collapseIsland();
    bool prevents() const;
    std::optional<QString> currentMetric() const;

    void installPopoverDismissMonitor();
    void removePopoverDismissMonitor();
    void outsideMouseDown(platform::Point where);
    void focusLeftForElsewhere();
    void escapePressed();

    std::optional<PanelAnchor> anchorAfterForeignClose();
    void reopenPanelAfterForeignClose(const PanelAnchor& anchor);

    void scheduleMetricAnchorSwitch(const QString& kind, platform::StatusItem* button);
    void reanchorMetricPopover(const QString& kind, platform::StatusItem* button);
    void switchMetricPopover(const QString& kind, platform::StatusItem* button);

    // Anchor and drift correction.
    void captureStatusClick();
    std::optional<platform::Point> freshStatusClick() const;
    // Clicks are judged as of now until the returned guard goes (the outermost one counts).
    [[nodiscard]] QScopeGuard<std::function<void()>> judgeClicksAsOfNow();
    std::optional<platform::Screen> statusScreen(platform::StatusItem* button) const;
    platform::Rect positioningRectFor(platform::StatusItem* button) const;
    PanelAnchor resolvePanelAnchor(platform::StatusItem* button);
    std::optional<platform::Rect> anchorVisibleFrame(const PanelAnchor& anchor) const;
    bool statusFrameIsSound(const PanelAnchor& anchor) const;
    void armPopoverDriftCorrection(const PanelAnchor& anchor);
    void endPopoverDriftCorrection();
    void applyPopoverDriftFrame();
    bool useStablePopoverPositioningViewIfNeeded();
    void windowMoved();
    void windowResized();

    void later(double delay, std::function<void()> fn);

    platform::Clock& m_clock;
    platform::Screens& m_screens;
    WindowFactory m_makeWindow;
    std::unique_ptr<platform::PopoverWindow> m_window;
    std::vector<platform::TimerId> m_timers;

    double m_popoverClosedAt;
    bool m_dismissMonitorsInstalled = false;
    bool m_popoverIsClosing = false;
    bool m_popoverCloseIsAppRequested = false;
    std::optional<platform::Rect> m_popoverLastFrame;
    std::optional<int> m_popoverLastWindowNumber;
    double m_popoverForeignReopenAt;
    bool m_popoverIsSwitchingAnchor = false;
    int m_metricAnchorSwitchSerial = 0;
    std::vector<std::function<void()>> m_popoverCloseCompletions;
    bool m_popoverVisible = false;
    bool m_switchingMetricAnchor = false;

    std::optional<std::pair<platform::Point, double>> m_lastStatusClick;
    // While a click is handled or an opening runs, the time that began: the click that asked for
    // the panel is judged as of then, since making its window and views the first time can take
    // longer than a click stays fresh.
    std::optional<double> m_openingSince;
    std::optional<PanelAnchor> m_popoverAnchor;
    std::optional<PanelAnchor> m_lastGoodPanelAnchor;
    bool m_driftObserving = false;
    // The positioning panel of a popover whose placement was taken over: a 1 x 1 rectangle at the
    // anchor that the window hangs from instead of the status item.
    std::optional<platform::Rect> m_positioningRect;
    std::optional<platform::Screen> m_anchorScreen;
};
