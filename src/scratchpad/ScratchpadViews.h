#pragma once

#include <QtCore/QUrl>

// The views of the scratchpad (QML module Quorvelle.Scratchpad): the floating panel's card and the
// quick-tools settings section.
namespace ScratchpadViews {

// The address of the view `name` ("ScratchpadView", "ScratchpadSettingsSection").
QUrl url(const QString& name);

} // namespace ScratchpadViews
