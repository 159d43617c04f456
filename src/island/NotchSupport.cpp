#include "island/NotchSupport.h"

#include "core/features/AppFeature.h"
#include "core/settings/DefaultsKey.h"
#include "platform/settings/UserDefaults.h"

namespace NotchSupport {

bool isEnabled(const platform::UserDefaults& defaults) {
    return isAvailable(AppFeature::notch, defaults) && defaults.boolValue(DefaultsKey::notchEnabled);
}

bool routesAppPanel(const platform::UserDefaults& defaults) {
    return isEnabled(defaults) && defaults.boolValue(DefaultsKey::notchAppPanel);
}

} // namespace NotchSupport
