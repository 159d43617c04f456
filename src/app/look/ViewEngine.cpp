#include "app/look/ViewEngine.h"

#include "app/apppicker/AppPickerViews.h"
#include "app/look/TintedImageProvider.h"
#include "platform/core/Log.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickItem>

Q_IMPORT_QML_PLUGIN(Quorvelle_LookPlugin)
Q_IMPORT_QML_PLUGIN(Quorvelle_ControlsPlugin)

namespace ViewEngine {

namespace {
QQmlEngine* g_engine = nullptr;
}

QQmlEngine& shared() {
    if (!g_engine) {
        // Logged because it is what a tray app pays for its first window: nothing shown, no engine.
        qCInfo(lcApp) << "the view engine starts for the first view";
        g_engine = new QQmlEngine;
        prepare(*g_engine);
        qAddPostRoutine([] {
            delete g_engine;
            g_engine = nullptr;
        });
    }
    return *g_engine;
}

bool exists() { return g_engine != nullptr; }

void prepare(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    if (!engine.imageProvider(QLatin1String(TintedImageProvider::providerId)))
        engine.addImageProvider(QLatin1String(TintedImageProvider::providerId), new TintedImageProvider);
    AppPickerViews::prepare(engine);
}

QUrl viewUrl(const QString& module, const QString& name) {
    QString folder = module;
    folder.replace(QLatin1Char('.'), QLatin1Char('/'));
    return QUrl(QStringLiteral("qrc:/qt/qml/") + folder + QLatin1Char('/') + name + QStringLiteral(".qml"));
}

QQuickItem* makeView(QQmlEngine& engine, const QUrl& url, QObject* model, QStringView what) {
    QQmlComponent component(&engine, url);
    QObject* made = component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(model)}});
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        qCWarning(lcApp).noquote() << what << "not made:" << component.errorString();
        delete made;
        delete model;
        return nullptr;
    }
    // The view goes with whoever shows it, never with the engine's collector.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    model->setParent(view);
    return view;
}

} // namespace ViewEngine
