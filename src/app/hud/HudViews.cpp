#include "app/hud/HudViews.h"

#include "app/look/ViewEngine.h"

#include <QtQml/QQmlExtensionPlugin>

// Anything that shows a HUD view reaches this file, so the module's types are registered.
Q_IMPORT_QML_PLUGIN(Quorvelle_HudPlugin)

namespace HudViews {

QUrl url(const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.Hud"), name); }

} // namespace HudViews
