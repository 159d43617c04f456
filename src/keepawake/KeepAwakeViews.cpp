#include "keepawake/KeepAwakeViews.h"

#include "app/look/ViewEngine.h"

#include <QtQml/QQmlExtensionPlugin>

// Anything that shows a keep-awake view reaches this file, so the module's types are registered.
Q_IMPORT_QML_PLUGIN(Quorvelle_KeepAwakePlugin)

namespace KeepAwakeViews {

QUrl url(const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.KeepAwake"), name); }

} // namespace KeepAwakeViews
