#include "platform/desktop/AccessibilityAttributes.h"

#include "platform/core/Log.h"
#include "platform/desktop/SimAccessibilityAttributes.h"

namespace platform {

namespace {
AccessibilityAttributes* g_override = nullptr;
} // namespace

AccessibilityAttributes& AccessibilityAttributes::current() {
    if (g_override)
        return *g_override;
    static SimAccessibilityAttributes made = [] {
        qCInfo(lcPlatform) << "accessibility attributes of other applications are simulated: Linux has none";
        return SimAccessibilityAttributes();
    }();
    return made;
}

void AccessibilityAttributes::setCurrent(AccessibilityAttributes* attributes) { g_override = attributes; }

} // namespace platform
