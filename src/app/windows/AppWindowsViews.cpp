#include "app/windows/AppWindowsViews.h"

#include "app/look/ViewEngine.h"

#include <QtQml/QQmlExtensionPlugin>

// Anything that shows an app window's view reaches this file, so the module's types are registered.
Q_IMPORT_QML_PLUGIN(Quorvelle_AppWindowsPlugin)

namespace AppWindowsViews {

QUrl url(const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.AppWindows"), name); }

} // namespace AppWindowsViews
