#pragma once

#include "keepawake/KeepAwakeAutomationCondition.h"
#include "monitor/PowerSampler.h"

#include <QtCore/QDateTime>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class Sudoers;
namespace platform {
class Backlight;
class Clock;
class Displays;
class PointerMotion;
class PowerInhibit;
class PowerManagement;
class PowerSourceEvents;
class SessionActivity;
class UserDefaults;
class WindowWatch;
} // namespace platform

Q_DECLARE_LOGGING_CATEGORY(lcKeepAwake)

// What keep awake works with; the shared manager takes the platform's.
struct KeepAwakeServices {
    platform::UserDefaults& defaults;
    platform::Clock& clock;
    platform::PowerInhibit& power;
    platform::SessionActivity& session;
    platform::PowerManagement& powerManagement;
    platform::Backlight& backlight;
    platform::Displays& displays;
    platform::PowerSourceEvents& powerSources;
    Sudoers& sudoers;
    // Made on the first nudge.
    std::function<platform::PointerMotion&()> pointer;
    // A watch that says when applications start or quit.
    std::function<std::unique_ptr<platform::WindowWatch>()> makeAppWatch;
    // The identities of the running applications.
    std::function<QStringList()> runningAppIdentities;
    // The machine's own battery; none without one.
    std::function<std::optional<BatteryInfo>()> batterySnapshot;
};

// refused: the system would not stay awake (its power lock was refused), so nothing held it.
enum class KeepAwakeEndReason { manual, timer, battery, quit, refused };
enum class KeepAwakeSessionTrigger { manual, automation };

// What the manager publishes, and the flags its parts share. The parts read it here and change a
// published value only through the context's setters, which tell the manager's observers.
struct KeepAwakeState {
    bool isActive = false;
    std::optional<QDateTime> endDate;
    std::optional<KeepAwakeSessionTrigger> sessionTrigger;
    QStringList runningAppBundleIDs;
    KeepAwakeAutomationConditions activeAutomationConditions;
    bool clamshellActive = false;
    bool passwordlessClamshell = false;
    bool clamshellSetupInProgress = false;
    bool clamshellSetupFailed = false;
    // The last start ended because the system refused its power lock; cleared by the next start.
    bool startRefused = false;
    bool clamshellPreferred = false;
    bool dimScreenOnLidClose = false;

    bool sessionPausedForScreenLock = false;
    bool recoveryCompleted = false;
    bool isTerminating = false;
};

// What the parts of keep awake (the session, automation, lid-closed mode, lid dimming and
// recovery) use of the manager that composes them: its services and state, the published setters,
// and the few steps that belong to another part that the part may not reach directly. The manager
// implements it. Main thread only.
class KeepAwakeContext {
public:
    virtual KeepAwakeServices& services() = 0;
    virtual KeepAwakeState& state() = 0;
    // The object whose life guards the parts' deferred work and connections.
    virtual QObject& guard() = 0;
    virtual bool featureAvailable() const = 0;
    // Asks the lid lock's queue (`ask` hands its reply on) and runs `done` with the answer back on
    // the main thread, unless the manager is gone by then. Nothing waits for the queue: a logind
    // that does not answer holds up neither a thread nor the quit.
    virtual void askLidLock(const std::function<void(std::function<void(bool)>)>& ask,
                            std::function<void(bool)> done) = 0;
    // The settings changed: automation, assertions and the nudge follow them.
    virtual void applyPreferenceSync() = 0;

    // --- published setters
    virtual void setActive(bool active) = 0;
    virtual void setEndDate(std::optional<QDateTime> end) = 0;
    virtual void setSessionTrigger(std::optional<KeepAwakeSessionTrigger> trigger) = 0;
    virtual void setActiveAutomationConditions(const KeepAwakeAutomationConditions& conditions) = 0;
    virtual void setRunningAppBundleIDs(const QStringList& ids) = 0;
    virtual void setClamshellActive(bool active) = 0;
    virtual void setPasswordlessClamshell(bool passwordless) = 0;
    virtual void setClamshellSetupInProgress(bool inProgress) = 0;
    virtual void setClamshellSetupFailed(bool failed) = 0;
    virtual void setStartRefused(bool refused) = 0;
    virtual void setClamshellPreferred(bool preferred) = 0;

    // --- automation, for the session
    virtual void syncScreenLockMonitoring() = 0;
    virtual bool screenLocked() const = 0;
    virtual bool automationSuppressed() const = 0;
    // Until the conditions no longer hold, automation starts no session.
    virtual void setAutomationSuppressed(bool suppressed) = 0;
    virtual KeepAwakeAutomationConditions currentMatchingAutomationConditions() = 0;
    virtual KeepAwakeAutomationConditions currentEnabledAutomationConditions() const = 0;
    virtual bool continueAutomaticallyAfterTimerIfNeeded() = 0;
    virtual void stopAutomationMonitoring() = 0;
    // The end report of a session that ran out or that the battery ended.
    virtual void sessionEnded(KeepAwakeEndReason reason) = 0;

protected:
    ~KeepAwakeContext() = default;
};
