#pragma once

#include <QtCore/QStringView>
#include <QtCore/QUrl>

class QObject;
class QQmlEngine;
class QQuickItem;

// The QML engine of the application's views, and what every engine needs to show them.
namespace ViewEngine {

// The application's engine, made on first use on the main thread.
QQmlEngine& shared();
// Whether the application's engine has been made.
bool exists();
// Sets up an engine for our views: the import path of our modules and the tinted picture source.
void prepare(QQmlEngine& engine);
// The address of the view `name` of the QML module `module` ("Quorvelle.Hud", "QuickToolToast").
QUrl viewUrl(const QString& module, const QString& name);
// The view at `url` made over `model`, which it then owns; the caller owns the view. On failure the model
// is deleted, a warning names `what` ("settings view") and the result is null.
QQuickItem* makeView(QQmlEngine& engine, const QUrl& url, QObject* model, QStringView what);

} // namespace ViewEngine
