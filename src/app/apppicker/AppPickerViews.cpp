#include "app/apppicker/AppPickerViews.h"

#include "app/apppicker/AppIconProvider.h"

#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Quorvelle_AppPickerPlugin)

namespace AppPickerViews {

void prepare(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (!engine.imageProvider(QLatin1String(AppIconProvider::providerId)))
        engine.addImageProvider(QLatin1String(AppIconProvider::providerId), new AppIconProvider);
}

QUrl viewUrl(const QString& name) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Quorvelle/AppPicker/") + name + QStringLiteral(".qml"));
}

} // namespace AppPickerViews
