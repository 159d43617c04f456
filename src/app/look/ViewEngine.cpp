#include "app/look/ViewEngine.h"

#include "app/look/TintedImageProvider.h"
#include "core/system/SystemViews.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Quorvelle_LookPlugin)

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
    SystemViews::prepare(engine);
}

QUrl viewUrl(const QString& module, const QString& name) {
    QString folder = module;
    folder.replace(QLatin1Char('.'), QLatin1Char('/'));
    return QUrl(QStringLiteral("qrc:/qt/qml/") + folder + QLatin1Char('/') + name + QStringLiteral(".qml"));
}

} // namespace ViewEngine
