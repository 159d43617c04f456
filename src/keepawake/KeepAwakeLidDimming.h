#pragma once

#include "keepawake/LidDimmingSupport.h"

#include <optional>

class KeepAwakeContext;

// Keep awake's dimming of the built-in panel while the lid is closed in lid-closed mode: the level
// before dimming is stored before the panel goes dark and given back when the lid opens, the mode
// or the option ends, or at the next launch.
class KeepAwakeLidDimming {
public:
    explicit KeepAwakeLidDimming(KeepAwakeContext& context);
    ~KeepAwakeLidDimming();
    KeepAwakeLidDimming(const KeepAwakeLidDimming&) = delete;
    KeepAwakeLidDimming& operator=(const KeepAwakeLidDimming&) = delete;

    // The option changed (it is already stored and published).
    void optionChanged(bool dim);
    // Watches the lid while lid-closed mode and the option are on, or while a level is owed.
    void syncObserver();
    // A level a previous run left owed, given back now (recovery).
    void restoreSaved(double level);

private:
    void installLidWatch();
    void removeLidWatch();
    void lidChanged();
    void apply(LidDimmingSupport::Action action);
    void attemptDisplayRestore(double level, int attemptsLeft);

    KeepAwakeContext& m_context;
    bool m_lidWatchInstalled = false;
    std::optional<bool> m_lidClosedForDimming;
    std::optional<double> m_savedDisplayBrightness;
};
