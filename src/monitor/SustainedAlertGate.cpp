#include "monitor/SustainedAlertGate.h"

bool SustainedAlertGate::shouldAlert(std::optional<double> reading, double threshold, std::optional<double> readAt) {
    // A NaN reading is not at or above anything.
    if (!reading || !readAt || !(*reading >= threshold)) {
        reset();
        return false;
    }
    if (lastReadingAt == readAt)
        return false;
    lastReadingAt = readAt;
    if (!heldSince) {
        heldSince = readAt;
        return false;
    }
    return *readAt - *heldSince >= sustainedSeconds;
}
