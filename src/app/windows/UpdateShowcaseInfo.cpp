#include "app/windows/UpdateShowcaseInfo.h"

#include "platform/core/Paths.h"

#include <QtCore/QDir>

namespace UpdateShowcaseInfo {

QString cacheDirectory() {
    QString base = platform::Paths::caches();
    if (base.isEmpty())
        base = platform::Paths::cacheHome() + QStringLiteral("/com.quorvelle.utils");
    return base + QStringLiteral("/UpdateShowcase/") + releaseVersion;
}

void cleanupCache() { QDir(cacheDirectory()).removeRecursively(); }

} // namespace UpdateShowcaseInfo
