#pragma once

#include <QtCore/QString>

// The one release that shows the feature showcase, and the cache of its media.
namespace UpdateShowcaseInfo {

inline const QString releaseVersion = QStringLiteral("3.1.4");

// <caches>/<bundle identifier>/UpdateShowcase/3.1.4
QString cacheDirectory();
// Removes the showcase's media cache; a missing folder or a failure is ignored.
void cleanupCache();

} // namespace UpdateShowcaseInfo
