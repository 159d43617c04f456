#pragma once

#include <QtCore/QString>
#include <optional>

// The release line of the support introduction, and the marker stored once it was seen.
namespace SupportUpdateIntroInfo {

inline const QString releaseVersion = QStringLiteral("3.4.0");
inline const QString seenVersion = QStringLiteral("3.4.0-support");

// A 3.4.x release; pre-releases never show the support introduction.
bool matchesRelease(const QString& version);
bool shouldShow(const QString& appVersion, const std::optional<QString>& lastSeenVersion);

} // namespace SupportUpdateIntroInfo
