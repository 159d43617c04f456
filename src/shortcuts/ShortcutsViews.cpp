#include "shortcuts/ShortcutsViews.h"

#include "app/look/ViewEngine.h"

#include <QtQml/QQmlExtensionPlugin>

// Anything that shows a shortcut view reaches this file, so the module's types are registered.
Q_IMPORT_QML_PLUGIN(Quorvelle_ShortcutsPlugin)

namespace ShortcutsViews {

QUrl url(const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.Shortcuts"), name); }

} // namespace ShortcutsViews
