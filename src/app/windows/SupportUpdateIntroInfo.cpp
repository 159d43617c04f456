#include "app/windows/SupportUpdateIntroInfo.h"

#include "update/UpdateServiceSupport.h"

namespace SupportUpdateIntroInfo {

bool matchesRelease(const QString& version) {
    const auto v = UpdateServiceSupport::SemanticVersion::fromRaw(version);
    const auto release = UpdateServiceSupport::SemanticVersion::fromRaw(releaseVersion);
    return v && release && v->major == release->major && v->minor == release->minor &&
           v->patch >= release->patch && !v->isPrerelease();
}

bool shouldShow(const QString& appVersion, const std::optional<QString>& lastSeenVersion) {
    return matchesRelease(appVersion) && (!lastSeenVersion || *lastSeenVersion != seenVersion);
}

} // namespace SupportUpdateIntroInfo
