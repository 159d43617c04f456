#include "linkcleaner/LinkCleanerViews.h"

#include "app/look/ViewEngine.h"

#include <QtQml/QQmlExtensionPlugin>

// Anything that shows a link-cleaner view reaches this file, so the module's types are registered.
Q_IMPORT_QML_PLUGIN(Quorvelle_LinkCleanerPlugin)

namespace LinkCleanerViews {

QUrl url(const QString& name) { return ViewEngine::viewUrl(QStringLiteral("Quorvelle.LinkCleaner"), name); }

} // namespace LinkCleanerViews
