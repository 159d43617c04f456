#include "app/ViewEngine.h"

#include "app/TintedImageProvider.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Quorvelle_AppPlugin)

namespace ViewEngine {

namespace {
QQmlEngine* g_engine = nullptr;
}

QQmlEngine& shared() {
    if (!g_engine) {
        g_engine = new QQmlEngine;
        prepare(*g_engine);
        qAddPostRoutine([] {
            delete g_engine;
            g_engine = nullptr;
        });
    }
    return *g_engine;
}

void prepare(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (!engine.imageProvider(QLatin1String(TintedImageProvider::providerId)))
        engine.addImageProvider(QLatin1String(TintedImageProvider::providerId), new TintedImageProvider);
}

QUrl viewUrl(const QString& name) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Quorvelle/App/") + name + QStringLiteral(".qml"));
}

} // namespace ViewEngine
