#pragma once

// Pure rules of the screenshot tools.
namespace ScreenshotSupport {

// The seconds one countdown ring takes to drain.
inline constexpr double countdownRingDuration = 0.92;

// The share of a countdown ring still to be drawn, `elapsed` seconds after it started: 1 at the
// start (and before it), falling linearly to 0 at `duration`. 0 when either value is not finite
// or the duration is not above 0.
double countdownRingProgress(double elapsed, double duration = countdownRingDuration);

} // namespace ScreenshotSupport
