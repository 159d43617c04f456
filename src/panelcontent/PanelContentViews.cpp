#include "panelcontent/PanelContentViews.h"

#include "app/look/ViewEngine.h"

#include <QtQml/QQmlExtensionPlugin>

// Anything that shows these views reaches this file, so the module's types are registered.
Q_IMPORT_QML_PLUGIN(Quorvelle_PanelContentPlugin)

namespace PanelContentViews {

QUrl url(const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.PanelContent"), name); }

} // namespace PanelContentViews
