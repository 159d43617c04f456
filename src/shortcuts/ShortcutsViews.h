#pragma once

#include <QtCore/QUrl>

// The views of the global shortcuts' settings (QML module Quorvelle.Shortcuts): the recorder
// control, the shortcut rows and key caps, the take-over offer and the Shortcuts page.
namespace ShortcutsViews {

// The address of the view `name` ("ShortcutsSettings").
QUrl url(const QString& name);

} // namespace ShortcutsViews
