#include "capture/ScreenshotSupport.h"

#include <algorithm>
#include <cmath>

namespace ScreenshotSupport {

double countdownRingProgress(double elapsed, double duration) {
    if (!std::isfinite(elapsed) || !std::isfinite(duration) || duration <= 0)
        return 0;
    const double ratio = elapsed / duration;
    if (ratio <= 0)
        return 1;
    return 1 - std::min(ratio, 1.0);
}

} // namespace ScreenshotSupport
