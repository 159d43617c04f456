#pragma once

#include <QtCore/QUrl>

class QQmlEngine;
class QQuickItem;

// The views of the settings window (QML module Quorvelle.Settings).
namespace SettingsViews {

// The address of the view `name` ("SettingsView").
QUrl url(const QString& name);

// The settings window's content over the shared router and the application's settings: the root
// view with its view model, and the window's back and forward keys and mouse buttons once the
// view is in a window. Null (with a warning) when the view cannot be made.
QQuickItem* makeSettingsView(QQmlEngine& engine);

} // namespace SettingsViews
