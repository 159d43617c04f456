#pragma once

#include "keepawake/KeepAwakeContext.h"
#include "platform/core/Clock.h"
#include "platform/session/PowerInhibit.h"

#include <QtCore/QDateTime>
#include <optional>

class KeepAwakeLidClosedMode;

// Keep awake's sessions: started for a time, until a clock time or without end, by hand or by
// automation; the system assertion (and the display assertion unless display sleep is allowed)
// held while one runs unpaused; the end on time, also after the machine slept; the end when the
// battery falls to its limit; and the pointer nudge.
class KeepAwakeSession {
public:
    static constexpr const char* systemAssertionName = "Quorvelle: keep the Mac awake";
    static constexpr const char* displayAssertionName = "Quorvelle: keep the display on";
    // How often the battery is checked during a session, and how late the check may come.
    static constexpr double batteryCheckInterval = 30;
    static constexpr double batteryCheckTolerance = 5;

    KeepAwakeSession(KeepAwakeContext& context, KeepAwakeLidClosedMode& lidClosedMode);
    ~KeepAwakeSession();
    KeepAwakeSession(const KeepAwakeSession&) = delete;
    KeepAwakeSession& operator=(const KeepAwakeSession&) = delete;

    void activate(std::optional<QDateTime> end, KeepAwakeSessionTrigger trigger);
    void activate(int minutes);
    void activate(const QDateTime& until);
    void toggle();
    void activateOnLaunchIfNeeded();
    void extend(int minutes);
    void deactivate(KeepAwakeEndReason reason);

    void applyAssertions();
    void releaseAssertions();
    void startBatteryWatch();
    void stopBatteryWatch();
    bool batteryBlocksAutomation() const;
    void syncMouseJiggleTimer();
    void stopMouseJiggleTimer();

    bool holdsSystemAssertion() const { return m_systemAssertion.has_value(); }
    bool holdsDisplayAssertion() const { return m_displayAssertion.has_value(); }
    bool isJiggleTimerRunning() const { return m_mouseJiggleTimer.has_value(); }

private:
    void scheduleEnd(const QDateTime& end);
    void endTimerFired();
    void assertionAnswered(platform::PowerInhibit::AssertionID id, int code);
    // The system will not stay awake: the session ends and says so.
    void refuse(int code);
    void checkBattery();
    void jiggleMousePointer();

    KeepAwakeContext& m_context;
    KeepAwakeLidClosedMode& m_lidClosedMode;
    std::optional<platform::PowerInhibit::AssertionID> m_systemAssertion;
    std::optional<platform::PowerInhibit::AssertionID> m_displayAssertion;
    std::optional<platform::TimerId> m_endTimer;
    std::optional<platform::TimerId> m_batteryTimer;
    std::optional<platform::TimerId> m_mouseJiggleTimer;
    double m_mouseJiggleInterval = 0;
    std::optional<platform::TimerId> m_pendingMouseReturn;
};
