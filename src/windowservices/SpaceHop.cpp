#include "windowservices/SpaceHop.h"

#include "windowservices/SwitcherWindowFocusRetryState.h"
#include "windowservices/WindowActivationContext.h"

#include <cmath>

using platform::WindowID;

struct SpaceHop::Journey {
    WindowID windowID = 0;
    qint32 appPID = 0;
    qint32 windowOwnerPID = 0;
    std::optional<qint32> sourcePID;
    std::unique_ptr<SwitcherWindowFocusRetryState> focusState;
    bool cancelled = false;
    int arrowPressesLeft = SpaceHopSupport::maximumArrowSteps;
    std::optional<platform::Point> originalCursorLocation;
    std::optional<platform::Point> warpedCursorLocation;
};

SpaceHop::SpaceHop(WindowActivationContext& activator, Pointer pointer)
    : m_activator(activator), m_bridge(activator.windowSystem()), m_pointer(std::move(pointer)) {}

SpaceHop::~SpaceHop() { cancelPending(); }

bool SpaceHop::beginIfNeeded(WindowID windowID, qint32 appPID, qint32 windowOwnerPID, std::optional<qint32> sourcePID) {
    const std::optional<SpaceWindowBridge::Topology> topology = m_bridge.topology();
    if (!topology || !m_bridge.isParkedOnHiddenSpace(windowID, topology->visibleSpaces()))
        return false;
    cancelPending();
    auto journey = std::make_shared<Journey>();
    journey->windowID = windowID;
    journey->appPID = appPID;
    journey->windowOwnerPID = windowOwnerPID;
    journey->sourcePID = sourcePID;
    journey->focusState = std::make_unique<SwitcherWindowFocusRetryState>(windowID, false,
                                                                          m_activator.focusSnapshot(windowOwnerPID));
    m_current = journey;
    m_stepsTaken = 0;
    start(journey);
    return true;
}

void SpaceHop::cancelPending() {
    if (!m_current)
        return;
    const std::shared_ptr<Journey> journey = std::move(m_current);
    restorePointer(*journey);
    journey->cancelled = true;
}

void SpaceHop::start(const std::shared_ptr<Journey>& journey) {
    platform::WindowSystem& ws = m_activator.windowSystem();
    // Whether the application already shows a window on the desktop in view.
    bool showsWindow = false;
    for (const platform::WindowInfo& window : ws.windows()) {
        if ((window.pid == journey->appPID || window.pid == journey->windowOwnerPID) && window.isNormalLayer() &&
            window.isViewable) {
            showsWindow = true;
            break;
        }
    }
    // The application comes forward; it may be that the window manager shows the window's
    // desktop for it.
    // All its windows come forward unless it already shows one.
    m_activator.routeActivation(journey->appPID, journey->appPID, std::nullopt,
                                SwitcherSupport::activationPlan(showsWindow));
    if (SpaceHopSupport::firstStage(showsWindow) == SpaceHopSupport::FirstStage::moveASpace)
        return step(journey);
    const std::optional<SpaceWindowBridge::Topology> topology = m_bridge.topology();
    waitForTravel(journey, topology ? topology->visibleSpaces() : QSet<quint64>(),
                  m_activator.clock().uptime() + travelDeadline, [this, journey](TravelOutcome outcome) {
                      if (outcome == TravelOutcome::arrived)
                          focusOnArrival(journey);
                      else
                          step(journey);
                  });
}

void SpaceHop::step(const std::shared_ptr<Journey>& journey) {
    if (journey->cancelled)
        return;
    if (!m_bridge.isParkedOnHiddenSpace(journey->windowID))
        return focusOnArrival(journey);
    if (journey->arrowPressesLeft <= 0)
        return finish(journey);
    --journey->arrowPressesLeft;
    const std::optional<SpaceWindowBridge::Topology> topology = m_bridge.topology();
    const QList<quint64> spaces = m_bridge.spaces(journey->windowID);
    std::optional<int> steps;
    if (topology && !spaces.isEmpty())
        steps = SpaceHopSupport::arrowSteps(topology->orderedSpacesPerDisplay(), topology->visibleSpaces(), spaces.first());
    if (!steps)
        return focusOnArrival(journey);

    // The pointer goes to the display that shows the target when it is on another one.
    if (topology->displays.size() > 1)
        placePointer(*journey, *topology, spaces.first());

    const QSet<quint64> before = topology->visibleSpaces();
    ++m_stepsTaken;
    if (!m_bridge.stepSpace(*steps > 0 ? SpaceWindowBridge::SpaceDirection::right
                                       : SpaceWindowBridge::SpaceDirection::left))
        return focusOnArrival(journey);
    waitForTravel(journey, before, m_activator.clock().uptime() + travelDeadline, [this, journey](TravelOutcome outcome) {
        switch (outcome) {
        case TravelOutcome::arrived:
            return focusOnArrival(journey);
        case TravelOutcome::landedShort:
            return step(journey);
        case TravelOutcome::stalled:
            return finish(journey);
        }
    });
}

void SpaceHop::waitForTravel(const std::shared_ptr<Journey>& journey, const QSet<quint64>& from, double deadline,
                             std::function<void(TravelOutcome)> then) {
    m_activator.clock().schedule(pollInterval, [this, journey, from, deadline, then] {
        if (journey->cancelled)
            return;
        const std::optional<SpaceWindowBridge::Topology> topology = m_bridge.topology();
        if (!topology)
            return then(TravelOutcome::stalled);
        const QSet<quint64> visible = topology->visibleSpaces();
        if (!m_bridge.isParkedOnHiddenSpace(journey->windowID, visible))
            return then(TravelOutcome::arrived);
        if (visible != from)
            return then(TravelOutcome::landedShort);
        if (m_activator.clock().uptime() < deadline)
            return waitForTravel(journey, from, deadline, then);
        then(TravelOutcome::stalled);
    });
}

void SpaceHop::focusOnArrival(const std::shared_ptr<Journey>& journey) {
    platform::Clock& clock = m_activator.clock();
    for (double delay : focusAttemptDelays) {
        clock.schedule(delay, [this, journey] {
            if (journey->cancelled || !m_activator.isRunning(journey->appPID))
                return;
            m_activator.focusAfterSpaceHop(journey->windowID, journey->appPID, journey->windowOwnerPID,
                                           journey->sourcePID, *journey->focusState);
        });
    }
    clock.schedule(finishDelay, [this, journey] { finish(journey); });
}

void SpaceHop::finish(const std::shared_ptr<Journey>& journey) {
    restorePointer(*journey);
    if (m_current == journey)
        m_current.reset();
}

void SpaceHop::placePointer(Journey& journey, const SpaceWindowBridge::Topology& topology, quint64 target) {
    if (!m_pointer.location || !m_pointer.warp || !m_pointer.displayFrame)
        return;
    for (const SpaceWindowBridge::Topology::DisplayInfo& display : topology.displays) {
        if (!display.spaces.contains(target))
            continue;
        const std::optional<platform::Rect> frame =
            display.displayID ? m_pointer.displayFrame(*display.displayID) : std::nullopt;
        const std::optional<platform::Point> now = m_pointer.location();
        if (!frame || !now || frame->contains(*now))
            return;
        if (!journey.originalCursorLocation)
            journey.originalCursorLocation = now;
        const platform::Point centre{frame->midX(), frame->midY()};
        m_pointer.warp(centre);
        journey.warpedCursorLocation = centre;
        return;
    }
}

void SpaceHop::restorePointer(Journey& journey) {
    if (!journey.originalCursorLocation || !journey.warpedCursorLocation)
        return;
    const platform::Point original = *journey.originalCursorLocation;
    const platform::Point warped = *journey.warpedCursorLocation;
    journey.originalCursorLocation.reset();
    journey.warpedCursorLocation.reset();
    // Only a pointer the user has not moved since goes back.
    const std::optional<platform::Point> now = m_pointer.location ? m_pointer.location() : std::nullopt;
    if (now && std::abs(now->x - warped.x) < 2 && std::abs(now->y - warped.y) < 2 && m_pointer.warp)
        m_pointer.warp(original);
}
