#include "app/windows/BrightnessUpdatePromptInfo.h"

#include "update/UpdateServiceSupport.h"

namespace BrightnessUpdatePromptInfo {

bool isUpgrade(const QString& appVersion, const std::optional<QString>& previousVersion) {
    if (!previousVersion)
        return false;
    const auto current = UpdateServiceSupport::SemanticVersion::fromRaw(appVersion);
    const auto previous = UpdateServiceSupport::SemanticVersion::fromRaw(*previousVersion);
    return current && previous && *current > *previous;
}

bool needsSetup(bool notchAvailable, bool brightnessAvailable, bool notchEnabled, bool notchBrightness,
                bool brightnessEnabled) {
    return notchAvailable && brightnessAvailable && notchEnabled && notchBrightness && !brightnessEnabled;
}

} // namespace BrightnessUpdatePromptInfo
