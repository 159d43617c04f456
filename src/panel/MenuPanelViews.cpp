#include "panel/MenuPanelViews.h"

#include "app/look/ViewEngine.h"

#include <QtQml/QQmlExtensionPlugin>

// Anything that shows a panel view reaches this file, so the module's types are registered.
Q_IMPORT_QML_PLUGIN(Quorvelle_PanelPlugin)

namespace MenuPanelViews {

QUrl url(const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.Panel"), name); }

} // namespace MenuPanelViews
