#include "island/NotchSupport.h"

#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "platform/settings/UserDefaults.h"

#include <cmath>

namespace NotchSupport {

bool isEnabled(const platform::UserDefaults& defaults) {
    return isAvailable(AppFeature::notch, defaults) && defaults.boolValue(DefaultsKey::notchEnabled);
}

bool routesAppPanel(const platform::UserDefaults& defaults) {
    return isEnabled(defaults) && defaults.boolValue(DefaultsKey::notchAppPanel);
}

bool keepsPermissionSurface(bool requesting, std::optional<double> resolvedAt, double now) {
    if (requesting)
        return true;
    if (!resolvedAt || !std::isfinite(*resolvedAt) || !std::isfinite(now))
        return false;
    const double elapsed = now - *resolvedAt;
    return elapsed >= 0 && elapsed < 1.0;
}

} // namespace NotchSupport
