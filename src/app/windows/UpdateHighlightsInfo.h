#pragma once

#include <QtCore/QString>
#include <optional>

// The release whose what's-new highlights are built in, and the marker stored once they were seen.
namespace UpdateHighlightsInfo {

inline const QString releaseVersion = QStringLiteral("3.4.0");
// Stored when a pre-release of that release showed them; every such pre-release shares it.
inline const QString betaSeenVersion = QStringLiteral("3.4.0-beta.1");

// Every 3.4.x release, and 3.4.0-beta.N with N of at least 1 (and an optional third number).
bool matchesRelease(const QString& version);
// The marker of this kind of build for a matching version, else nothing.
std::optional<QString> seenVersion(const QString& appVersion);
// A matching version whose marker is not the one stored.
bool shouldShow(const QString& appVersion, const std::optional<QString>& lastSeenVersion);

} // namespace UpdateHighlightsInfo
