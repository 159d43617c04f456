#include "app/windows/UpdateHighlightsInfo.h"

#include "update/UpdateServiceSupport.h"

namespace UpdateHighlightsInfo {

using UpdateServiceSupport::SemanticVersion;

bool matchesRelease(const QString& version) {
    const auto v = SemanticVersion::fromRaw(version);
    const auto release = SemanticVersion::fromRaw(releaseVersion);
    if (!v || !release)
        return false;
    if (v->major != release->major || v->minor != release->minor || v->patch < release->patch)
        return false;
    if (!v->isPrerelease())
        return true;
    // Only pre-releases of the release itself: beta.N, N > 0, and an optional third number.
    if (v->patch != release->patch)
        return false;
    const auto& ids = v->prerelease;
    if (ids.size() < 2 || ids.size() > 3 || ids[0].description() != QLatin1String("beta"))
        return false;
    const auto number = UpdateServiceSupport::decimalInteger(ids[1].description());
    if (!number || *number <= 0)
        return false;
    if (ids.size() == 3 && !(ids[2].isNumeric() && *UpdateServiceSupport::decimalInteger(ids[2].description()) >= 0))
        return false;
    return true;
}

std::optional<QString> seenVersion(const QString& appVersion) {
    if (!matchesRelease(appVersion))
        return std::nullopt;
    return SemanticVersion::fromRaw(appVersion)->isPrerelease() ? betaSeenVersion : releaseVersion;
}

bool shouldShow(const QString& appVersion, const std::optional<QString>& lastSeenVersion) {
    const auto marker = seenVersion(appVersion);
    if (!marker)
        return false;
    return !lastSeenVersion || *lastSeenVersion != *marker;
}

} // namespace UpdateHighlightsInfo
