#pragma once

#include "platform/core/Geometry.h"
#include "platform/windows/WindowSystem.h"
#include "windowservices/SpaceHopSupport.h"
#include "windowservices/SpaceWindowBridge.h"

#include <functional>
#include <memory>
#include <optional>

class WindowActivationContext;

// Journeys to a window that lies only on desktops not shown. A journey does what a user would:
// it activates the owning application (the window manager may then show the window's desktop
// by itself), and where that does not bring the desktop into view it steps one desktop to the
// left or right at a time, watching after each step, until the window's desktop is shown; then
// it focuses the window three times over about a second. At most one journey is in progress.
// Main thread; every delay is a timer of the activator's clock.
class SpaceHop {
public:
    enum class TravelOutcome { arrived, landedShort, stalled };

    static constexpr double pollInterval = 0.05;
    static constexpr double travelDeadline = 1.2;
    static constexpr double focusAttemptDelays[] = {0.15, 0.45, 0.9};
    static constexpr double finishDelay = 1.0;

    // Where the pointer is, how it is moved and where a display lies (global y-up
    // coordinates); without them the pointer stays where it is.
    struct Pointer {
        std::function<std::optional<platform::Point>()> location;
        std::function<void(platform::Point)> warp;
        std::function<std::optional<platform::Rect>(quint32 displayID)> displayFrame;
    };

    SpaceHop(WindowActivationContext& activator, Pointer pointer = {});
    ~SpaceHop();

    // Starts a journey when the window lies only on hidden desktops; true then, and the caller
    // leaves focusing the window to the journey.
    bool beginIfNeeded(platform::WindowID windowID, qint32 appPID, qint32 windowOwnerPID,
                       std::optional<qint32> sourcePID);
    void cancelPending();
    bool isTravelling() const { return m_current != nullptr; }
    // Steps taken by the journey in progress (or the last one).
    int stepsTaken() const { return m_stepsTaken; }

private:
    struct Journey;
    void start(const std::shared_ptr<Journey>& journey);
    void step(const std::shared_ptr<Journey>& journey);
    void waitForTravel(const std::shared_ptr<Journey>& journey, const QSet<quint64>& from, double deadline,
                       std::function<void(TravelOutcome)> then);
    void focusOnArrival(const std::shared_ptr<Journey>& journey);
    void finish(const std::shared_ptr<Journey>& journey);
    void placePointer(Journey& journey, const SpaceWindowBridge::Topology& topology, quint64 target);
    void restorePointer(Journey& journey);

    WindowActivationContext& m_activator;
    SpaceWindowBridge m_bridge;
    Pointer m_pointer;
    std::shared_ptr<Journey> m_current;
    int m_stepsTaken = 0;
};
