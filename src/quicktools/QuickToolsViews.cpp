#include "quicktools/QuickToolsViews.h"

#include "app/look/ViewEngine.h"

#include <QtQml/QQmlExtensionPlugin>

// Anything that shows a quick-tools view reaches this file, so the module's types are registered.
Q_IMPORT_QML_PLUGIN(Quorvelle_QuickToolsPlugin)

namespace QuickToolsViews {

QUrl url(const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.QuickTools"), name); }

} // namespace QuickToolsViews
