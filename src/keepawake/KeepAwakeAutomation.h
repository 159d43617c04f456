#pragma once

#include "keepawake/KeepAwakeAutomationCondition.h"
#include "platform/core/Clock.h"

#include <memory>
#include <optional>

class KeepAwakeContext;
class KeepAwakeLidClosedMode;
class KeepAwakeSession;
namespace platform {
class WindowWatch;
}

// Keep awake's automation: a session started and ended by the chosen conditions (an external
// display, external power, chosen running applications), watched only while switched on; a
// session ended by hand keeps automation from starting another until the conditions clear; and
// the pause of the running session while the screen is locked.
class KeepAwakeAutomation {
public:
    KeepAwakeAutomation(KeepAwakeContext& context, KeepAwakeSession& session, KeepAwakeLidClosedMode& lidClosedMode);
    ~KeepAwakeAutomation();
    KeepAwakeAutomation(const KeepAwakeAutomation&) = delete;
    KeepAwakeAutomation& operator=(const KeepAwakeAutomation&) = delete;

    void syncMonitoring();
    void stopMonitoring();
    void evaluate();
    // The editor changed a condition, the app list or the any/all choice.
    void preferencesDidChange();
    // A timed manual session ran out: an automatic one follows when the conditions hold.
    bool continueAfterTimerIfNeeded();

    KeepAwakeAutomationConditions currentMatchingConditions();
    KeepAwakeAutomationConditions currentEnabledConditions() const;
    bool suppressed() const { return m_suppressedUntilConditionsClear; }
    void setSuppressed(bool suppressed) { m_suppressedUntilConditionsClear = suppressed; }

    void syncScreenLockMonitoring();
    bool screenLocked() const { return m_screenLocked; }

private:
    void setScreenMonitoringEnabled(bool enabled);
    void setPowerMonitoringEnabled(bool enabled);
    void setRunningAppsMonitoringEnabled(bool enabled);
    void scheduleEvaluation(double delay);
    void screenLockChanged(bool locked);
    void syncSessionWithScreenLock();

    KeepAwakeContext& m_context;
    KeepAwakeSession& m_session;
    KeepAwakeLidClosedMode& m_lidClosedMode;
    bool m_screenParametersObserved = false;
    bool m_screenLockObserved = false;
    bool m_powerSourceObserved = false;
    std::unique_ptr<platform::WindowWatch> m_runningAppsWatch;
    std::optional<platform::TimerId> m_evaluation;
    std::optional<bool> m_lastExternalDisplayConnected;
    bool m_screenLocked = false;
    bool m_suppressedUntilConditionsClear = false;
};
