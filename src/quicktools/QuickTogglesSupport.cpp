#include "quicktools/QuickTogglesSupport.h"

#include <QtCore/QStringList>

namespace QuickTogglesSupport {

bool shouldOfferEject(bool isInternal, bool isRemovable, bool isEjectable, bool isLocal, bool isRootFileSystem,
                      const QString& volumeName, const QString& volumeUUID, const QString& mountPath,
                      const QSet<QString>& excludedVolumes) {
    if (!isLocal || isRootFileSystem)
        return false;
    if (isInternal && !isRemovable && !isEjectable)
        return false;
    return excludedVolumes.isEmpty() || !isExcluded(volumeName, volumeUUID, mountPath, excludedVolumes);
}

bool isExcluded(const QString& volumeName, const QString& volumeUUID, const QString& mountPath,
                const QSet<QString>& excludedVolumes) {
    if (excludedVolumes.isEmpty())
        return false;
    QString lastComponent = mountPath;
    while (lastComponent.size() > 1 && lastComponent.endsWith(QLatin1Char('/')))
        lastComponent.chop(1);
    lastComponent = lastComponent.section(QLatin1Char('/'), -1);
    for (const QString& raw : {volumeName, volumeUUID, mountPath, lastComponent}) {
        const QString candidate = raw.trimmed();
        if (candidate.isEmpty())
            continue;
        if (excludedVolumes.contains(candidate) || excludedVolumes.contains(candidate.toLower()))
            return true;
    }
    return false;
}

} // namespace QuickTogglesSupport
