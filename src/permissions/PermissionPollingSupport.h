#pragma once

#include <optional>

// How often the permission service polls accessibility and screen recording: fast while someone
// looks or a needed permission is missing, slowly once everything needed is granted, never when
// nothing needs them.
namespace PermissionPollingSupport {

inline constexpr double activeInterval = 2.5;
inline constexpr double settledInterval = 60.0;
// The timer may fire this share of its interval late.
inline constexpr double toleranceRatio = 0.4;

// The interval in seconds, or nothing for no polling.
std::optional<double> interval(int visibleSurfaceCount, bool accessibilityIsNeeded, bool screenRecordingIsNeeded,
                               bool accessibilityIsGranted, bool screenRecordingIsGranted);

} // namespace PermissionPollingSupport
