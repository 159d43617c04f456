#include "scratchpad/ScratchpadViews.h"

#include "app/look/ViewEngine.h"

#include <QtQml/QQmlExtensionPlugin>

// Anything that shows a scratchpad view reaches this file, so the module's types are registered.
Q_IMPORT_QML_PLUGIN(Quorvelle_ScratchpadPlugin)

namespace ScratchpadViews {

QUrl url(const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.Scratchpad"), name); }

} // namespace ScratchpadViews
