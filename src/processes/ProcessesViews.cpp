#include "processes/ProcessesViews.h"

#include "app/look/ViewEngine.h"

#include <QtQml/QQmlExtensionPlugin>

// Anything that shows a process or port view reaches this file, so the module's types are registered.
Q_IMPORT_QML_PLUGIN(Quorvelle_ProcessesPlugin)

namespace ProcessesViews {

QUrl url(const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.Processes"), name); }

} // namespace ProcessesViews
