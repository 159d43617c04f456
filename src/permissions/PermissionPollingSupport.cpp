#include "permissions/PermissionPollingSupport.h"

namespace PermissionPollingSupport {

std::optional<double> interval(int visibleSurfaceCount, bool accessibilityIsNeeded, bool screenRecordingIsNeeded,
                               bool accessibilityIsGranted, bool screenRecordingIsGranted) {
    if (visibleSurfaceCount > 0)
        return activeInterval;
    const bool accessibilityMissing = accessibilityIsNeeded && !accessibilityIsGranted;
    const bool screenRecordingMissing = screenRecordingIsNeeded && !screenRecordingIsGranted;
    if (accessibilityMissing || screenRecordingMissing)
        return activeInterval;
    if (accessibilityIsNeeded || screenRecordingIsNeeded)
        return settledInterval;
    return std::nullopt;
}

} // namespace PermissionPollingSupport
