#pragma once

#include <QtCore/QUrl>

// The views of the app windows (QML module Quorvelle.AppWindows).
namespace AppWindowsViews {

// The address of the view `name` ("AboutView").
QUrl url(const QString& name);

} // namespace AppWindowsViews
