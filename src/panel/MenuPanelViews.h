#pragma once

#include <QtCore/QUrl>

// The views of the menu panel and its shared blocks (QML module Quorvelle.Panel).
namespace MenuPanelViews {

// The address of the view `name` ("MenuPanelView").
QUrl url(const QString& name);

} // namespace MenuPanelViews
