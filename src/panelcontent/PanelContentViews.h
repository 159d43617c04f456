#pragma once

#include <QtCore/QUrl>

// The views of the panel's own sections: utilities and quick controls (QML module
// Quorvelle.PanelContent).
namespace PanelContentViews {

// The address of the view `name` ("UtilitiesSection").
QUrl url(const QString& name);

} // namespace PanelContentViews
