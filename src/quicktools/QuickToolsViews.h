#pragma once

#include <QtCore/QUrl>

// The views of the quick tools (QML module Quorvelle.QuickTools): the quick toggles' section of
// the menu panel with its list.
namespace QuickToolsViews {

// The address of the view `name` ("QuickTogglesSection").
QUrl url(const QString& name);

} // namespace QuickToolsViews
