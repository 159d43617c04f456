#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>

// The volume rules of the quick toggles, which the disk protection of the system monitor and its
// exclusion list share. Pure.
namespace QuickTogglesSupport {

// Whether "eject all" offers a volume: never a network volume or the root file system, never an
// internal disk that is neither removable nor ejectable, and otherwise every volume that the
// user has not excluded.
bool shouldOfferEject(bool isInternal, bool isRemovable, bool isEjectable, bool isLocal, bool isRootFileSystem,
                      const QString& volumeName, const QString& volumeUUID, const QString& mountPath,
                      const QSet<QString>& excludedVolumes);

// Whether the user excluded the volume: its name, its UUID, its mount path or the mount path's
// last component, each trimmed and skipped when empty, is in `excludedVolumes` as it is or in
// lower case.
bool isExcluded(const QString& volumeName, const QString& volumeUUID, const QString& mountPath,
                const QSet<QString>& excludedVolumes);

} // namespace QuickTogglesSupport
