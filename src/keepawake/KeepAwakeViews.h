#pragma once

#include <QtCore/QUrl>

// The views of keep awake (QML module Quorvelle.KeepAwake): the menu panel's card with its
// pickers, the automation editor, the icon picker, and the Energy page's section.
namespace KeepAwakeViews {

// The address of the view `name` ("KeepAwakeCard").
QUrl url(const QString& name);

} // namespace KeepAwakeViews
