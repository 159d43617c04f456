#pragma once

#include <functional>

class KeepAwakeContext;
class KeepAwakeLidClosedMode;
class KeepAwakeLidDimming;

// Keep awake's repair at launch of what a previous run left behind (a dimmed panel, sleep held
// off by lid-closed mode), before automation may start a session; and the return to a clean state
// after the application's removal took its system pieces away.
class KeepAwakeRecovery {
public:
    KeepAwakeRecovery(KeepAwakeContext& context, KeepAwakeLidClosedMode& lidClosedMode, KeepAwakeLidDimming& lidDimming);

    void recoverIfNeeded(std::function<void()> completion);
    void resumeAfterSystemTeardown();

private:
    void finish(std::function<void()> completion);

    KeepAwakeContext& m_context;
    KeepAwakeLidClosedMode& m_lidClosedMode;
    KeepAwakeLidDimming& m_lidDimming;
};
