#pragma once

#include <optional>

// Holds an alert back until its reading has stayed at or above the limit for 12 s of fresh
// readings; the same reading (same time stamp) never counts twice.
struct SustainedAlertGate {
    static constexpr double sustainedSeconds = 12;

    std::optional<double> heldSince;
    std::optional<double> lastReadingAt;

    bool shouldAlert(std::optional<double> reading, double threshold, std::optional<double> readAt);
    void reset() { heldSince.reset(), lastReadingAt.reset(); }
};
