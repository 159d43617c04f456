#pragma once

#include <QtCore/QUuid>
#include <optional>

class KeepAwakeContext;

// Keep awake's lid-closed mode: while a session runs and the user wants it, closing the lid does
// not put the machine to sleep (the sleep rule of Sudoers). Setting it up checks and installs the
// rule in the background; giving sleep back asks for administrator rights only when the rule
// cannot do it. A marker in the settings says that sleep may still be held off, so that a crash
// is repaired at the next launch; when sleep is given back with the lid already closed, the
// machine is sent to sleep.
class KeepAwakeLidClosedMode {
public:
    explicit KeepAwakeLidClosedMode(KeepAwakeContext& context);

    // The preference changed (it is already stored and published).
    void preferenceChanged(bool preferred);
    // Sets the mode up or turns it on, as the preference and the session want.
    void apply();
    void enable();
    // Gives sleep back; `synchronous` while quitting, without any prompt.
    void disable(bool synchronous);
    // Whether anything of lid-closed mode may still be in force.
    bool needsRestore() const;
    // Re-checks in the background whether the mode works without a password.
    void refreshPasswordlessStatus();
    // Drops a setup in progress.
    void cancelSetup();
    // Stops sending a machine with a closed lid to sleep, and the attempts still planned.
    void cancelLidSleep();
    int lidSleepAttemptsRemaining() const { return m_lidSleepAttemptsRemaining; }
    void sleepIfLidAlreadyClosed(int attemptsLeft, bool synchronous, std::optional<int> generation);

    // For recovery: the marker, and a restore in flight with its generation.
    bool sleepDisabledMarker() const;
    void setSleepDisabledMarker(bool disabled);
    // Starts a restore that a later answer finishes; its generation.
    int beginRestore();
    bool isCurrent(int generation) const { return generation == m_operationGeneration; }
    bool restorePending() const { return m_restorePending; }
    void setRestorePending(bool pending) { m_restorePending = pending; }
    // After the application's removal took the rule away: what is in force is dropped and a
    // later answer of an older operation ignored.
    void forgetAfterTeardown();
    bool enablePending() const { return m_enablePending; }
    int operationGeneration() const { return m_operationGeneration; }

    static constexpr int lidSleepAttempts = 10;

private:
    void prepare();
    void finishSetup(bool ok, const QUuid& requestID);
    void markSetupFailed();
    void afterRestore(bool synchronous);

    KeepAwakeContext& m_context;
    bool m_enablePending = false;
    bool m_restorePending = false;
    int m_operationGeneration = 0;
    std::optional<QUuid> m_setupID;
    int m_lidSleepGeneration = 0;
    int m_lidSleepAttemptsRemaining = 0;
    bool m_setupRetried = false;
};
