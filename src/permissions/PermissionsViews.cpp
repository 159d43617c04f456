#include "permissions/PermissionsViews.h"

#include "app/look/ViewEngine.h"

#include <QtQml/QQmlExtensionPlugin>

// Anything that shows a permission view reaches this file, so the module's types are registered.
Q_IMPORT_QML_PLUGIN(Quorvelle_PermissionsPlugin)

namespace PermissionsViews {

QUrl url(const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.Permissions"), name); }

} // namespace PermissionsViews
