#pragma once

#include <QtCore/QUrl>

// The views of the permission guide, the permission row, the Full Disk Access note and the
// permissions portal (QML module Quorvelle.Permissions).
namespace PermissionsViews {

// The address of the view `name` ("PermissionRow").
QUrl url(const QString& name);

} // namespace PermissionsViews
